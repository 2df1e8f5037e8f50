#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, ASan and UBSan into build-fuzz/ and fuzzes each
# for the given number of seconds (default 120), starting from its seed corpus. Prints per target
# the executions per second, the coverage reached and any crash with its reproducer. A crash found
# belongs in tests/fuzz/regressions/<target>/ once fixed, so the test run replays it for ever.
#   bash scripts/fuzz.sh [seconds] [target ...]
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh" --packages-only
set +e

SECONDS_EACH=${1:-120}
shift || true
FUZZ_BUILD=$LUMETRA_ROOT/build-fuzz
TARGETS=("$@")
[ ${#TARGETS[@]} -eq 0 ] && TARGETS=($(sed -n 's/^lumetra_add_fuzz_target(\(fuzz_[a-z_]*\).*/\1/p' \
    "$LUMETRA_ROOT/tests/fuzz/CMakeLists.txt"))

command -v clang++ >/dev/null || { echo "fuzz.sh needs clang++ (Debian package clang)"; exit 1; }
CC=clang CXX=clang++ cmake -S "$LUMETRA_ROOT" -B "$FUZZ_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLUMETRA_FUZZ=ON -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null || exit 1
cmake --build "$FUZZ_BUILD" --parallel "$(nproc)" --target "${TARGETS[@]}" || exit 1

# The longest input each target is given: as large as the real inputs it reads (packages and the
# service's answers run to megabytes), never the few kilobytes of the seeds.
max_len() {
    case $1 in
        fuzz_package | fuzz_unzip | fuzz_updatearchive | fuzz_photoimport) echo $((4 * 1024 * 1024)) ;;
        fuzz_serviceanswers | fuzz_annotationxml) echo $((3 * 1024 * 1024)) ;;
        *) echo $((128 * 1024)) ;;
    esac
}

export QT_QPA_PLATFORM=offscreen
status=0
for target in "${TARGETS[@]}"; do
    work=$FUZZ_BUILD/fuzzing/$target
    mkdir -p "$work/corpus" "$work/crashes"
    log=$work/last-run.log
    # The corpus grows in build-fuzz; the seeds in the repository stay as they are.
    "$FUZZ_BUILD/bin/$target" "$work/corpus" "$LUMETRA_ROOT/tests/fuzz/corpus/$target" \
        -max_total_time="$SECONDS_EACH" -max_len="$(max_len "$target")" -artifact_prefix="$work/crashes/" -print_final_stats=1 \
        -rss_limit_mb=4096 -timeout=30 >"$log" 2>&1
    result=$?
    execs=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1)
    printf '%-22s %6s exec/s  %s\n' "$target" "${execs:-?}" "${coverage:-cov: ?}"
    if [ "$result" -ne 0 ]; then
        status=1
        echo "  CRASH, see $log; reproducers:"
        ls "$work/crashes" | sed "s|^|    $work/crashes/|"
    fi
done
exit $status
