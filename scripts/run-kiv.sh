#!/bin/bash
# Installs what is missing, builds the toolset and runs kiv: on $DISPLAY when its default visual is
# 8-bit PseudoColor, otherwise on a nested 8-bit Xephyr on $DISPLAY.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${DISPLAY:-}" ]; then
  echo "kiv: no display: set DISPLAY to an X server and try again" >&2
  exit 1
fi
"$root/scripts/deps.sh"
build="${KIV_BUILD:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIV_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
# The programs kiv starts (image tool, converters, printers) are found on PATH.
export PATH="$build/bin:$PATH"

if ! info=$(xdpyinfo 2>/dev/null); then
  echo "kiv: cannot open display $DISPLAY" >&2
  exit 1
fi
# Read from the saved text: awk may stop early, and a writer cut off would fail the pipeline.
screen=$(echo "$DISPLAY" | sed -n 's/.*:[0-9]*\.\([0-9]*\)$/\1/p'); screen=${screen:-0}
default_visual=$(awk -v s="screen #$screen:" '$0 ~ s {on=1} on && /default visual id/ {print $NF; exit}' <<<"$info")
visual_class=$(awk -v id="$default_visual" '$1=="visual" {v=0} /visual id:/ && $3==id {v=1} v && /class:/ {print $2; exit}' <<<"$info")
root_depth=$(awk -v s="screen #$screen:" '$0 ~ s {on=1} on && /depth of root window/ {print $5; exit}' <<<"$info")
if [ "$visual_class" = "PseudoColor" ] && [ "$root_depth" = "8" ]; then
  # A server with no client left resets its font path: a quiet client holds it until kiv is up.
  xprop -root -spy >/dev/null 2>&1 &
  holder=$!
  trap 'kill $holder 2>/dev/null || true' EXIT
  for _ in $(seq 20); do
    grep -q "$root/fonts" <<<"$(xset q 2>/dev/null)" && break
    xset +fp "$root/fonts" >/dev/null 2>&1 || true
    sleep 0.1
  done
  "$build/bin/kiv" "$@"
  exit $?
fi

# A nested 8-bit server on the user's display; kiv and everything it starts use it.
fd=$(mktemp)
# -noreset keeps the font path added below when the last client leaves.
Xephyr -displayfd 3 -screen 1280x1024x8 -nolisten tcp -noreset 3>"$fd" >/dev/null 2>&1 &
xephyr=$!
trap 'kill $xephyr 2>/dev/null || true; rm -f "$fd"' EXIT
for _ in $(seq 200); do [ -s "$fd" ] && break; sleep 0.05; done
if [ ! -s "$fd" ]; then
  echo "kiv: the nested 8-bit server (Xephyr) did not start" >&2
  exit 1
fi
export DISPLAY=":$(head -1 "$fd")"
xset +fp "$root/fonts" >/dev/null 2>&1 || true
"$build/bin/kiv" "$@"
