#!/bin/bash
# Installs what is missing, builds the test build (AddressSanitizer + UBSan) and runs every test
# through CTest under an Xvfb of its own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
build="${KIV_TEST_BUILD:-$root/build-test}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIV_SANITIZE=ON
cmake --build "$build" -j"$(nproc)"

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
ctest --output-on-failure -j"$(nproc)" --timeout 300
