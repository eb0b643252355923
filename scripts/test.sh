#!/bin/bash
# Installs what is missing, builds a build of the whole tree and runs its tests through CTest
# under an Xvfb of its own; its arguments go to CTest (scripts/test.sh -R Zef, -L gui).
# KIV_TEST_CONFIG chooses the build: "sanitize" (the default: build-test/, AddressSanitizer and
# UBSan) or "release" (build-test-release/, the README's install build, with the benchmarks, whose
# figures mean something only there). KIV_TEST_COMPILER chooses the compiler, "gcc" or "clang";
# by default the sanitizer build uses gcc and the release build clang, as CI runs them. A compiler
# warning fails the build in all of them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
config="${KIV_TEST_CONFIG:-sanitize}"
case "$config" in
  sanitize)
    build="${KIV_TEST_BUILD:-$root/build-test}"
    compiler="${KIV_TEST_COMPILER:-gcc}"
    options=(-DKIV_SANITIZE=ON -DKIV_BENCH=OFF) ;;
  release)
    build="${KIV_TEST_BUILD:-$root/build-test-release}"
    compiler="${KIV_TEST_COMPILER:-clang}"
    options=(-DKIV_SANITIZE=OFF -DKIV_BENCH=ON) ;;
  *)
    echo "scripts/test.sh: KIV_TEST_CONFIG is sanitize or release, not \"$config\"" >&2
    exit 2 ;;
esac
case "$compiler" in
  gcc) cc=gcc cxx=g++ ;;
  clang) cc=clang-14 cxx=clang++-14 ;;
  *)
    echo "scripts/test.sh: KIV_TEST_COMPILER is gcc or clang, not \"$compiler\"" >&2
    exit 2 ;;
esac
cc=$(command -v "$cc") cxx=$(command -v "$cxx")
# CMake keeps a build directory's compiler for good: one configured with another compiler starts
# afresh (compared by the file the names lead to, so that /usr/bin/c++ is g++).
cache="$build/CMakeCache.txt"
if [ -f "$cache" ]; then
  cached=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$cache")
  if [ "$(readlink -f "$cached")" != "$(readlink -f "$cxx")" ]; then
    echo "scripts/test.sh: $build was configured with $cached; configuring it afresh with $cxx"
    rm -rf "$cache" "$build/CMakeFiles"
  fi
fi
[ -f "$cache" ] || options+=(-DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx")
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
# CTest starts no more GUI tests at once than there are private X servers' slots, so that none
# spends its time limit waiting for one.
if ! [[ "${KIV_TEST_X_SLOTS:-}" =~ ^[1-9][0-9]*$ ]]; then
  KIV_TEST_X_SLOTS=$(( $(nproc) / 4 ))
  [ "$KIV_TEST_X_SLOTS" -ge 2 ] || KIV_TEST_X_SLOTS=2
  [ "$KIV_TEST_X_SLOTS" -le 64 ] || KIV_TEST_X_SLOTS=64
fi
export KIV_TEST_X_SLOTS
# A test that starts a server without one of these slots then fails, rather than taking a slot
# outside CTest's count.
export KIV_TEST_CTEST_XSLOTS=1
printf '{"version": {"major": 1, "minor": 0}, "local": [{"xslots": [{"id": "0", "slots": %d}]}]}\n' \
  "$KIV_TEST_X_SLOTS" > "$build/xslots.json"
cd "$build"
ctest --output-on-failure -j"$jobs" --timeout 300 --resource-spec-file "$build/xslots.json" "$@"
