#!/bin/bash
# Runs kiv: on $DISPLAY when its default visual is 8-bit PseudoColor, otherwise on a nested Xephyr
# on $DISPLAY whose first screen is 8-bit for kiv and whose second is 24-bit for trv, tolv and
# animtool. In the source tree it first installs what is missing and builds the programs;
# installed (as <prefix>/bin/run-kiv) it runs the programs and font aliases of its prefix.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY:-}" ]; then
  echo "kiv: no display: set DISPLAY to an X server and try again" >&2
  exit 1
fi
if [ -f "$here/packages.txt" ]; then
  root=$(cd "$here/.." && pwd)
  "$here/deps.sh"
  build="${KIV_BUILD:-$root/build}"
  # Configured once; the build itself notices changed CMake files.
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIV_BENCH=OFF >/dev/null
  fi
  cmake --build "$build" -j"${KIV_JOBS:-$(nproc)}" --target programs
  bin="$build/bin"
  fonts="$root/fonts"
else
  bin="$here"
  fonts=$(cd "$here/../share/kiv/fonts" && pwd)
fi
# The programs kiv starts (image tool, converters, printers) are found on PATH.
export PATH="$bin:$PATH"

if ! info=$(xdpyinfo 2>/dev/null); then
  echo "kiv: cannot open display $DISPLAY" >&2
  exit 1
fi
# Read from the saved text: awk may stop early, and a writer cut off would fail the pipeline.
screen=$(echo "$DISPLAY" | sed -n 's/.*:[0-9]*\.\([0-9]*\)$/\1/p'); screen=${screen:-0}
of_screen() {
  awk -v s="screen #$screen:" -v key="$1" '$0 ~ s {on=1} on && index($0, key) {print; exit}' <<<"$info"
}
default_visual=$(of_screen "default visual id" | awk '{print $NF}')
visual_class=$(awk -v id="$default_visual" '$1=="visual" {v=0} /visual id:/ && $3==id {v=1} v && /class:/ {print $2; exit}' <<<"$info")
root_depth=$(of_screen "depth of root window" | awk '{print $5}')
size=$(of_screen "dimensions:" | awk '{print $2}')
# The main window is 1260x985 at the top left of the screen.
if [ -n "$size" ] && { [ "${size%x*}" -lt 1260 ] || [ "${size#*x}" -lt 985 ]; }; then
  echo "kiv: the editor needs a screen of 1260x985 pixels; this display's is $size, so part of it lies off-screen" >&2
fi

if [ "$visual_class" = "PseudoColor" ] && [ "$root_depth" = "8" ]; then
  # A server with no client left resets its font path: a quiet client holds it until kiv is up.
  xprop -root -spy >/dev/null 2>&1 &
  holder=$!
  trap 'kill $holder 2>/dev/null || true' EXIT
  for _ in $(seq 20); do
    grep -q "$fonts" <<<"$(xset q 2>/dev/null)" && break
    xset +fp "$fonts" >/dev/null 2>&1 || true
    sleep 0.1
  done
  "$bin/kiv" "$@"
  exit $?
fi

# A nested server on the user's display; kiv and everything it starts use it.
fd=$(mktemp)
# -noreset keeps the font path added below when the last client leaves. The second screen's window
# stands beside the first, never over the editor.
Xephyr -displayfd 3 -screen 1280x1024x8 -screen 1280x1024+1280+0x24 -nolisten tcp -noreset 3>"$fd" >/dev/null 2>&1 &
xephyr=$!
trap 'kill $xephyr 2>/dev/null || true; rm -f "$fd"' EXIT
for _ in $(seq 200); do [ -s "$fd" ] && break; sleep 0.05; done
if [ ! -s "$fd" ]; then
  echo "kiv: the nested 8-bit server (Xephyr) did not start" >&2
  exit 1
fi
export DISPLAY=":$(head -1 "$fd")"
xset +fp "$fonts" >/dev/null 2>&1 || true
"$bin/kiv" "$@"
