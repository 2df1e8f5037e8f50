#!/usr/bin/env bash
# Builds everything and runs every test. Widgets render on Qt's offscreen platform.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

# The printing tests print through CUPS to its PDF printer.
bash "$LUMETRA_ROOT/scripts/pdfprinter.sh"

export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1
cd "$LUMETRA_BUILD"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
