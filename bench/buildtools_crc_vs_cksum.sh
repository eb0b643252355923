#!/bin/bash
# hdrstamp's CRC over a 64 MB image beside cksum of the same file: best wall time of five runs each.
# Usage: bench/buildtools_crc_vs_cksum.sh <build-dir>
set -euo pipefail
build=${1:?usage: $0 <build-dir>}
img=$(mktemp /tmp/hdrstamp-bench.XXXXXX.b)
trap 'rm -f "$img"' EXIT
head -c $((64 << 20)) /dev/urandom >"$img"
cat "$img" >/dev/null  # both read it from the page cache

best() {
    local best_ms=
    for _ in 1 2 3 4 5; do
        local t0 t1
        t0=$(date +%s%N)
        "$@" >/dev/null
        t1=$(date +%s%N)
        local ms=$(((t1 - t0) / 1000000))
        if [ -z "$best_ms" ] || [ "$ms" -lt "$best_ms" ]; then best_ms=$ms; fi
    done
    echo "$best_ms"
}

h=$(best "$build/bin/hdrstamp" -c "$img")
l=$(best "$build/bin/hdrstamp" -c -l "$img")
c=$(best cksum "$img")
echo "64 MB image: hdrstamp -c (big-endian) ${h} ms, hdrstamp -c -l (little-endian) ${l} ms, cksum ${c} ms"
