#!/bin/bash
# Builds every fuzz harness of fuzz/ with clang into build-fuzz/ (bin/fuzz_<reader>, seed corpora
# in seeds/) and runs each for SECONDS (default 30) with a 2 GB memory limit and a 10-second
# limit per input. One line per harness: name, executions, result. Exits non-zero on any
# finding; the input that shows it is kept in build-fuzz/findings/<reader>/.
#   scripts/fuzz.sh [SECONDS]     FUZZ_JOBS=n runs n harnesses at once (default: half the cores)
#   FUZZ_ONLY="mag pic" runs only those harnesses
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds="${1:-30}"
build="${KIV_FUZZ_BUILD:-$root/build-fuzz}"
cores=$(nproc)
jobs="${FUZZ_JOBS:-$(( cores > 1 ? cores / 2 : 1 ))}"
"$root/scripts/deps.sh"

mkdir -p "$build"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DKIV_FUZZ=ON -DKIV_BENCH=OFF \
  "${launcher[@]}" >"$build/configure.log" 2>&1 || { cat "$build/configure.log"; exit 1; }
cmake --build "$build" -j"$cores" --target fuzz_all

if [ -n "${FUZZ_ONLY:-}" ]; then
  read -r -a harnesses <<<"$FUZZ_ONLY"
else
  harnesses=()
  for b in "$build"/bin/fuzz_*; do
    name=$(basename "$b")
    [ "$name" = fuzz_seeds ] || harnesses+=("${name#fuzz_}")
  done
fi
mkdir -p "$build/logs" "$build/results"
rm -f "$build"/results/*

# One harness: its corpus (the seeds, then what earlier runs found), its run, its line.
run_one() {
  local name=$1 corpus="$build/corpus/$1" findings="$build/findings/$1" log="$build/logs/$1.log"
  mkdir -p "$corpus" "$findings"
  for seeds in "$build/seeds/$name" "$root/fuzz/seeds/$name"; do
    [ -d "$seeds" ] && cp -n "$seeds"/* "$corpus"/ 2>/dev/null || true
  done
  local dict=() options=()
  [ -f "$root/fuzz/dict/$name.dict" ] && dict=(-dict="$root/fuzz/dict/$name.dict")
  # A harness's own libFuzzer options, one a line ("#" comments).
  [ -f "$root/fuzz/options/$name.options" ] && mapfile -t options < <(grep -v '^\s*#' "$root/fuzz/options/$name.options" | grep -v '^\s*$')
  local status=0
  ASAN_SYMBOLIZER_PATH="$(command -v llvm-symbolizer-14 || true)" \
  ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1:${ASAN_OPTIONS:-}" \
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    "$build/bin/fuzz_$name" -rss_limit_mb=2048 -timeout=10 -max_total_time="$seconds" \
      -print_final_stats=1 -close_fd_mask=3 -artifact_prefix="$findings/" "${dict[@]}" "${options[@]}" "$corpus" \
      >"$log" 2>&1 || status=$?
  local execs result
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ "$status" -eq 0 ]; then
    result=ok
  else
    result=$(grep -o -m1 -E 'ERROR: (AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|libFuzzer): [a-z-]+|runtime error|ALARM: working on the last Unit for|out-of-memory|Test unit written to [^ ]*' "$log" | head -1)
    result="FOUND: ${result:-exit status $status}; $(grep -o -m1 'Test unit written to .*' "$log" || true)"
  fi
  printf '%-16s %12s  %s\n' "$name" "${execs:-0}" "$result" | tee "$build/results/$name"
}

printf '%-16s %12s  %s\n' harness executions result
running=0
for name in "${harnesses[@]}"; do
  run_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait
if grep -l FOUND "$build"/results/* >/dev/null 2>&1; then
  echo "fuzz: findings in $(grep -l FOUND "$build"/results/* | xargs -n1 basename | tr '\n' ' ')(logs in $build/logs)"
  exit 1
fi
[ "$(ls "$build"/results | wc -l)" -eq "${#harnesses[@]}" ] || { echo "fuzz: a harness did not report"; exit 1; }
echo "fuzz: ${#harnesses[@]} harnesses, no finding"
