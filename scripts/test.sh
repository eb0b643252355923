#!/bin/bash
# Installs what is missing, builds the test build (AddressSanitizer + UBSan) and runs the tests
# through CTest under an Xvfb of its own; its arguments go to CTest (scripts/test.sh -R Zef, -L gui).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
build="${KIV_TEST_BUILD:-$root/build-test}"
jobs="${KIV_JOBS:-$(nproc)}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIV_SANITIZE=ON
cmake --build "$build" -j"$jobs"

# One server for the whole run, for the tests that only need a DISPLAY; GUI tests start their own.
fd=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x8 -screen 1 1280x1024x24 -nolisten tcp -noreset 3>"$fd" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "$fd"' EXIT
for _ in $(seq 200); do [ -s "$fd" ] && break; sleep 0.05; done
export DISPLAY=":$(head -1 "$fd")"
xset +fp "$root/fonts" >/dev/null 2>&1 || true

# Xlib keeps some allocations to the end of the process; leaks there are not ours to report.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
cd "$build"
ctest --output-on-failure -j"$jobs" --timeout 300 "$@"
