#!/bin/bash
# Installs what is missing, builds a build of the whole tree and runs its tests through CTest
# under an Xvfb of its own; its arguments go to CTest (scripts/test.sh -R Zef, -L gui).
# KIV_TEST_CONFIG chooses the build: "sanitize" (the default: build-test/, AddressSanitizer and
# UBSan) or "release" (build-test-release/, the README's install build, with the benchmarks, whose
# figures mean something only there). A compiler warning fails the build in both.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
config="${KIV_TEST_CONFIG:-sanitize}"
case "$config" in
  sanitize)
    build="${KIV_TEST_BUILD:-$root/build-test}"
    options=(-DKIV_SANITIZE=ON -DKIV_BENCH=OFF) ;;
  release)
    build="${KIV_TEST_BUILD:-$root/build-test-release}"
    options=(-DKIV_SANITIZE=OFF -DKIV_BENCH=ON) ;;
  *)
    echo "scripts/test.sh: KIV_TEST_CONFIG is sanitize or release, not \"$config\"" >&2
    exit 2 ;;
esac
jobs="${KIV_JOBS:-$(nproc)}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build "$build" -j"$jobs"

# One server for the whole run, for the tests that only need a DISPLAY; GUI tests start their own.
fd=$(mktemp)
xlog=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x8 -screen 1 1280x1024x24 -nolisten tcp -noreset \
  3>"$fd" >"$xlog" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "$fd" "$xlog"' EXIT
for _ in $(seq 200); do
  [ -s "$fd" ] && break
  kill -0 $xvfb 2>/dev/null || break
  sleep 0.05
done
if [ ! -s "$fd" ]; then
  echo "scripts/test.sh: the tests' Xvfb did not start; it said:" >&2
  tail -n 5 "$xlog" >&2
  exit 1
fi
export DISPLAY=":$(head -1 "$fd")"
xset +fp "$root/fonts" >/dev/null 2>&1 || true

if [ "$config" = sanitize ]; then
  # Xlib keeps some allocations to the end of the process; leaks there are not ours to report.
  export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0:${ASAN_OPTIONS:-}"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
fi
cd "$build"
ctest --output-on-failure -j"$jobs" --timeout 300 "$@"
