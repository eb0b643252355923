#!/bin/bash
# Builds every fuzz harness of fuzz/ with clang into build-fuzz/ (bin/fuzz_<reader>, seed corpora
# in seeds/) and runs them.
#   scripts/fuzz.sh [SECONDS]  runs each harness for SECONDS (default 30) and at least FUZZ_RUNS
#                              inputs, from its corpus in fuzz/corpus/, its generated seeds and
#                              what earlier runs found (build-fuzz/corpus/); prints one table of
#                              executions, rate, coverage and result, the sanitizer's report of a
#                              finding, and exits non-zero on any finding (the input is kept in
#                              build-fuzz/findings/<reader>/ and beside the harness's log in
#                              build-fuzz/logs/, and printed in base64)
#   scripts/fuzz.sh merge      merges what runs found into fuzz/corpus/ (libFuzzer's -merge=1:
#                              only inputs that add coverage beyond the seeds, at most
#                              FUZZ_CORPUS_MAX bytes each)
#   scripts/fuzz.sh linear     checks that 4x the inputs costs at most about 4x the time
#   scripts/fuzz.sh sparse [SECONDS]  runs the picture readers' harnesses as a run does, each input
#                              followed by a 2 GB hole, under a 64 MB allocation limit and a time
#                              limit per input (KIV_FUZZ_SPARSE=1: the harnesses set the limits)
# KIV_JOBS=n builds with n jobs (default: the cores), FUZZ_JOBS=n runs n harnesses at once
# (default: half the cores), FUZZ_ONLY="mag pic" only those harnesses.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mode=run
seconds=30
sparse=
case "${1:-}" in
  merge|linear) mode=$1 ;;
  sparse) sparse=1; seconds=${2:-$seconds} ;;
  "") ;;
  *) seconds=$1 ;;
esac
build="${KIV_FUZZ_BUILD:-$root/build-fuzz}"
cores=$(nproc)
jobs="${FUZZ_JOBS:-$(( cores > 1 ? cores / 2 : 1 ))}"
runs="${FUZZ_RUNS:-0}"
corpus_max="${FUZZ_CORPUS_MAX:-16384}"
"$root/scripts/deps.sh"

mkdir -p "$build"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DKIV_FUZZ=ON -DKIV_BENCH=OFF \
  "${launcher[@]}" >"$build/configure.log" 2>&1 || { cat "$build/configure.log"; exit 1; }
cmake --build "$build" -j"${KIV_JOBS:-$cores}" --target fuzz_all

if [ -n "${FUZZ_ONLY:-}" ]; then
  read -r -a harnesses <<<"$FUZZ_ONLY"
elif [ -n "$sparse" ]; then
  harnesses=(mag pic sgi ppm tiff trv_cgx imgcopy imgtoraw planetoraw)
else
  harnesses=()
  for b in "$build"/bin/fuzz_*; do
    name=$(basename "$b")
    [ "$name" = fuzz_seeds ] || harnesses+=("${name#fuzz_}")
  done
fi
export KIV_FUZZ_SPARSE="$sparse"
mkdir -p "$build/logs" "$build/results"
rm -f "$build"/results/*

export ASAN_SYMBOLIZER_PATH="$(command -v llvm-symbolizer-14 || true)"
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"

# A harness's libFuzzer options: its format's dictionary (the dictionary whose "# harnesses:" line
# names it) and its own options, one a line ("#" comments), from fuzz/options/<reader>.options.
options_of() {
  local name=$1 dict
  dict=$(grep -l -E "^# harnesses:(.* )?$name( |\$)" "$root"/fuzz/dict/*.dict 2>/dev/null | head -1 || true)
  [ -n "$dict" ] && echo "-dict=$dict"
  [ -f "$root/fuzz/options/$name.options" ] && grep -v '^\s*#' "$root/fuzz/options/$name.options" | grep -v '^\s*$'
  return 0
}

# The corpora of a harness, the one new inputs go to first.
corpora_of() {
  local name=$1
  echo "$build/corpus/$name"
  [ -d "$build/seeds/$name" ] && echo "$build/seeds/$name"
  [ -d "$root/fuzz/corpus/$name" ] && echo "$root/fuzz/corpus/$name"
  return 0
}

# libFuzzer's figures of a log: executions, and coverage and features of its last status line.
execs_of() { sed -n 's/^stat::number_of_executed_units: *//p' "$1" | tail -1; }
cov_of() { grep -o -E 'cov: [0-9]+ ft: [0-9]+' "$1" | tail -1 | awk '{print $2, $4}'; }

# What a finding shows: the sanitizer's or the harness's report whole, then the input in base64.
report() {
  local name=$1 log=$2
  echo "---- $name: the report (log $log) ----"
  sed -n -E '/==[0-9]+==(ERROR| ERROR)|runtime error:|ALARM: working|out-of-memory|deadly signal|page target:|print harness:|backup harness:|harness:/,$p' "$log" | head -200
  local unit
  unit=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -1)
  if [ -n "$unit" ] && [ -f "$unit" ]; then
    if [ "$(stat -c %s "$unit")" -le 65536 ]; then
      echo "---- $name: the input, $(stat -c %s "$unit") bytes, base64 (base64 -d > in; $build/bin/fuzz_$name in) ----"
      base64 -w 100 "$unit"
    fi
    cp "$unit" "$build/logs/$name.$(basename "$unit")"
    echo "---- $name: the input is kept as $unit and beside the log ----"
  fi
}

# One harness: SECONDS of fuzzing, then more inputs until it has run FUZZ_RUNS; its line.
run_one() {
  local name=$1 findings="$build/findings/$1" log="$build/logs/$1.log"
  mkdir -p "$build/corpus/$name" "$findings"
  local options=() corpora=()
  mapfile -t options < <(options_of "$name")
  mapfile -t corpora < <(corpora_of "$name")
  local status=0 start end done_runs more
  start=$(date +%s.%N)
  "$build/bin/fuzz_$name" -rss_limit_mb=2048 -timeout=10 -max_total_time="$seconds" \
    -print_final_stats=1 -close_fd_mask=3 -artifact_prefix="$findings/" "${options[@]}" "${corpora[@]}" \
    >"$log" 2>&1 || status=$?
  done_runs=$(execs_of "$log")
  done_runs=${done_runs:-0}
  if [ "$status" -eq 0 ] && [ "$done_runs" -lt "$runs" ]; then
    more=$((runs - done_runs))
    # A slow harness still gets its inputs, within ten times its seconds.
    "$build/bin/fuzz_$name" -rss_limit_mb=2048 -timeout=10 -runs="$more" -max_total_time=$((seconds * 10)) \
      -print_final_stats=1 -close_fd_mask=3 -artifact_prefix="$findings/" "${options[@]}" "${corpora[@]}" \
      >>"$log" 2>&1 || status=$?
    done_runs=$((done_runs + $(execs_of "$log" | tail -1)))
  fi
  end=$(date +%s.%N)
  local rate cov ft result
  rate=$(awk -v n="$done_runs" -v a="$start" -v b="$end" 'BEGIN { printf "%d", n / (b - a) }')
  read -r cov ft <<<"$(cov_of "$log")"
  if [ "$status" -eq 0 ]; then
    result=ok
  else
    result=$(grep -o -m1 -E 'ERROR: (AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|libFuzzer): [a-z-]+|runtime error|ALARM: working on the last Unit for|out-of-memory|page target:|print harness:|backup harness:|deadly signal' "$log" | head -1)
    result="FOUND: ${result:-exit status $status}"
    report "$name" "$log" >"$build/results/$name.report"
  fi
  printf '%-18s %10s %8s %7s %8s  %s\n' "$name" "$done_runs" "$rate" "${cov:-0}" "${ft:-0}" "$result" | tee "$build/results/$name"
}

# The 4x check of one harness: each seed run n times, then 4n times (n makes about FUZZ_LINEAR_RUNS
# inputs, 1000 by default), each less the time of one run of each (start-up); state kept from
# input to input shows as time growing faster than inputs. The times are the processor time of the
# harness and what it waits for, not the clock's, which on a busy machine swings by more than a
# short run takes. Even that time swings with what the other harnesses running beside it take of
# the shared caches and cores: a pair of runs that fails is made once more, and only a second
# failure is a finding (state that is kept grows every time).
linear_one() {
  local name=$1 seeds=("$build/seeds/$1"/*) t0 t1 t4 scratch n
  n=$(( ${FUZZ_LINEAR_RUNS:-1000} / ${#seeds[@]} ))
  [ "$n" -ge 50 ] || n=50
  local options=()
  mapfile -t options < <(options_of "$name")
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' RETURN
  timed() {
    local TIMEFORMAT='%3U %3S' cpu
    cpu=$( { time "$build/bin/fuzz_$name" -runs="$1" -rss_limit_mb=2048 -timeout=10 -close_fd_mask=3 \
      -artifact_prefix="$scratch/" "${options[@]}" "${seeds[@]}" >"$scratch/log" 2>&1; } 2>&1) || return 1
    awk -v t="$cpu" 'BEGIN { split(t, f, " "); printf "%.2f", f[1] + f[2] }'
  }
  local result= again=
  for _ in 1 2; do
    if ! t0=$(timed 1) || ! t1=$(timed "$n") || ! t4=$(timed $((4 * n))); then
      result="FOUND: the run failed"
      cp "$scratch/log" "$build/logs/$name.linear.log"
      break
    fi
    read -r t1 t4 <<<"$(awk -v z="$t0" -v a="$t1" -v b="$t4" \
      'BEGIN { a -= z; b -= z; printf "%.2f %.2f", (a > 0 ? a : 0), (b > 0 ? b : 0) }')"
    if awk -v a="$t1" -v b="$t4" 'BEGIN { exit !(b <= 5 * a + 0.5) }'; then
      result="ok$again"
      break
    fi
    result="FOUND: 4x the inputs cost more than 5x the time, twice"
    again=" (the second time; the first: $t1 and $t4)"
  done
  printf '%-18s %8s %8s %8s  %s\n' "$name" "$((n * ${#seeds[@]}))" "$t1" "$t4" "$result" | tee "$build/results/$name"
}

# Merges a harness's found inputs into fuzz/corpus/<reader>: what adds coverage beyond the seeds.
merge_one() {
  local name=$1 scratch
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' RETURN
  mkdir -p "$scratch/into" "$scratch/candidates" "$root/fuzz/corpus/$name"
  cp "$build/seeds/$name"/* "$scratch/into/" 2>/dev/null || true
  for dir in "$root/fuzz/corpus/$name" "$build/corpus/$name"; do
    [ -d "$dir" ] && find "$dir" -maxdepth 1 -type f -size -"$((corpus_max + 1))"c -exec cp {} "$scratch/candidates/" \;
  done
  "$build/bin/fuzz_$name" -merge=1 -rss_limit_mb=2048 -timeout=10 -close_fd_mask=3 \
    "$scratch/into" "$scratch/candidates" >"$build/logs/$name.merge.log" 2>&1 || {
    printf '%-18s %s\n' "$name" "FOUND: the merge failed (log $build/logs/$name.merge.log)" | tee "$build/results/$name"
    return
  }
  rm -f "$root/fuzz/corpus/$name"/*
  for f in "$scratch/into"/*; do
    [ -e "$build/seeds/$name/$(basename "$f")" ] || cp "$f" "$root/fuzz/corpus/$name/"
  done
  rmdir "$root/fuzz/corpus/$name" 2>/dev/null || true
  printf '%-18s %6s inputs %9s bytes\n' "$name" "$(find "$root/fuzz/corpus/$name" -type f 2>/dev/null | wc -l)" \
    "$(cat "$root/fuzz/corpus/$name"/* 2>/dev/null | wc -c)" | tee "$build/results/$name"
}

case "$mode" in
  run) printf '%-18s %10s %8s %7s %8s  %s\n' harness executions "exec/s" cov features result ;;
  linear) printf '%-18s %8s %8s %8s  %s\n' harness inputs "N (s)" "4N (s)" result ;;
  merge) echo "merging into $root/fuzz/corpus/" ;;
esac
running=0
for name in "${harnesses[@]}"; do
  "${mode}_one" "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait
# The table again, whole and in order, then the reports.
echo "---- all ${#harnesses[@]} ----"
for name in "${harnesses[@]}"; do [ -f "$build/results/$name" ] && cat "$build/results/$name"; done
if [ "$mode" = merge ]; then
  echo "fuzz: the corpus holds $(find "$root/fuzz/corpus" -type f | wc -l) inputs, $(du -sh "$root/fuzz/corpus" | cut -f1)"
fi
# No finding leaves the greps without a match: no failure under pipefail.
found=$(grep -l FOUND "$build"/results/* 2>/dev/null | grep -v '\.report$' | xargs -r -n1 basename | tr '\n' ' ' || true)
for r in "$build"/results/*.report; do [ -f "$r" ] && cat "$r"; done
if [ -n "$found" ]; then
  echo "fuzz: findings in $found(logs in $build/logs)"
  exit 1
fi
[ "$(ls "$build"/results | grep -c -v '\.report$')" -eq "${#harnesses[@]}" ] || { echo "fuzz: a harness did not report"; exit 1; }
echo "fuzz: ${#harnesses[@]} harnesses, no finding"
