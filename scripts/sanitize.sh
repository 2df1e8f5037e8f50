#!/usr/bin/env bash
# Builds the whole project with GCC's AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs every test there. Any report fails the test that made it.
set -euo pipefail
export LUMETRA_BUILD=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build-asan
export LUMETRA_CMAKE_ARGS="-DLUMETRA_SANITIZE=ON"
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1
# The browser engine inside QtWebEngine deletes some objects with a size other than their own; that
# check is left to its makers.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:new_delete_type_mismatch=0
export LSAN_OPTIONS=suppressions=$LUMETRA_ROOT/scripts/sanitize-suppressions.txt:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$LUMETRA_BUILD"
ctest --output-on-failure --parallel "$(nproc)" --timeout 1800
