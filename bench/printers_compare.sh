#!/bin/bash
# Times print_chars_large on a full 1024-character job beside ImageMagick converting the page it
# writes (convert xwd:page png:out), on a private 8-bit Xvfb. Usage: printers_compare.sh BUILD_DIR
set -euo pipefail
build=${1:?build directory}
work=$(mktemp -d)
fdfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x8 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work" "$fdfile"' EXIT
for _ in $(seq 200); do [ -s "$fdfile" ] && break; sleep 0.05; done
export DISPLAY=":$(head -1 "$fdfile")"
python3 - "$work/job" <<'PY'
import random, struct, sys
random.seed(5)
block = bytearray(660); block[15] = 1; struct.pack_into('>hh', block, 616, 0, 1023)
colours = bytes(random.randrange(32) for _ in range(256 * 6))
chars = bytes(random.randrange(256) for _ in range(1024 * 64))
open(sys.argv[1], 'wb').write(block + colours + chars)
PY
cp "$work/job" "$work/page"
t0=$(date +%s.%N)
"$build/bin/print_chars_large" "$work/page" DISPLAY
t1=$(date +%s.%N)
/usr/bin/convert "xwd:$work/page" "png:$work/out.png"
t2=$(date +%s.%N)
awk -v a="$t0" -v b="$t1" -v c="$t2" 'BEGIN {
  printf "print_chars_large, 1024 characters: %.3f s\n", b - a
  printf "convert xwd:page png:out:         %.3f s\n", c - b }'
