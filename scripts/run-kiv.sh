#!/bin/bash
# Runs kiv: on $DISPLAY when its default visual is 8-bit PseudoColor, otherwise on a nested Xephyr
# on $DISPLAY whose first screen is 8-bit for kiv and whose second is 24-bit for trv, tolv and
# animtool. In the source tree it first installs what is missing and builds the programs;
# installed (as <prefix>/bin/run-kiv) it runs the programs and font aliases of its prefix.
# A Ctrl-C, Ctrl-\ or TERM that it receives goes on to kiv, which saves its state; the nested
# server is stopped only once kiv and what kiv started have ended (within a bound), and the
# command ends with kiv's status.
set -euo pipefail
# Through the link's target: a link to the command (in ~/.local/bin) finds the tree or prefix.
here=$(dirname "$(readlink -f "$0")")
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
  echo "kiv: where END cannot be reached, end the editor with Ctrl-C here or with kill $$: it writes its state backups, and the next start resumes the work" >&2
fi

# Runs the command given (kiv) and returns its status once it has ended. An INT, QUIT, TERM or HUP
# that this command receives meanwhile is passed on to kiv, which writes its state backups before
# it ends. Each goes on as TERM: kiv, started in the background, keeps the INT and QUIT that bash
# ignores for it; a hang-up of the terminal reaches kiv itself too, and kiv holds further ones off
# meanwhile. A CONT follows, as a shell sends one to a stopped job: a stopped kiv (a debugger,
# SIGSTOP) would keep the TERM pending. No command substitution runs while a signal may come:
# bash runs a trap inside one and loses the rest of it, and a second signal close behind the first
# (a closing terminal sends a TERM, then the hang-up) ended this command with nothing passed on.
run_kiv() {
  kiv=
  passed=
  pass_on() { [ -z "$kiv" ] || { kill -TERM "$kiv" && kill -CONT "$kiv"; } 2>/dev/null || true; }
  trap 'passed=1; pass_on' INT QUIT TERM HUP
  # A background command would read from /dev/null: kiv keeps the terminal.
  "$@" <&0 &
  kiv=$!
  # One that came before kiv's pid was known goes on now.
  [ -z "$passed" ] || pass_on
  local status
  while :; do
    wait "$kiv" && status=0 || status=$?
    # A signal ends the wait at once (its trap passed it on): wait again while kiv's process is
    # there, a zombie included. Its number is not used once the loop knows it has gone.
    [ "$status" -gt 128 ] && kill -0 "$kiv" 2>/dev/null || break
  done
  kiv=
  trap - INT QUIT TERM HUP
  return "$status"
}

if [ "$visual_class" = "PseudoColor" ] && [ "$root_depth" = "8" ]; then
  # A server with no client left resets its font path: a quiet client holds it until kiv is up.
  # It lasts while this command holds the pipe it reads (so also after a kill -9, which runs no
  # trap) and then ends its own session, whose members alone it signals, and waits for them: no
  # process number that may have passed to another process is ever used.
  exec {held}> >(exec setsid bash -c 'xprop -root -spy & read -r _; trap "" TERM; kill 0; wait' \
    >/dev/null 2>&1)
  holder=$!
  for _ in $(seq 20); do
    grep -qF -- "$fonts" <<<"$(xset q 2>/dev/null)" && break
    xset +fp "$fonts" >/dev/null 2>&1 || true
    sleep 0.1
  done
  status=0
  run_kiv "$bin/kiv" "$@" {held}>&- || status=$?
  # The command ends once the holder has: it is this command's own child, not yet waited for.
  exec {held}>&-
  wait "$holder" 2>/dev/null || true
  exit "$status"
fi

# A nested server on the user's display; kiv and everything it starts use it.
# Only clients holding this run's cookie may connect: kiv and its children get it as XAUTHORITY.
# The server reads its own copy, which matches any display number, before the number is known.
auth=$(mktemp -d)
fd="$auth/display"
alive=
stop_nested() {
  if [ -n "$alive" ]; then
    # kiv has ended: told so, the watchdog stops the server (a watchdog gone is no reason to end).
    trap '' PIPE
    echo stop >&"$alive" 2>/dev/null || true
    exec {alive}>&-
    wait "$watchdog" 2>/dev/null || true
  else
    rm -rf "$auth"
  fi
}
trap stop_nested EXIT
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
# Made empty first: xauth warns of a file it has to create.
: >"$auth/server"
: >"$auth/kiv"
# Through standard input, so that the cookie never stands on a command line.
printf 'ffff 0000  0000  0012 4d49542d4d414749432d434f4f4b49452d31 0010 %s\n' "$cookie" |
  xauth -q -f "$auth/server" nmerge -
# On a desktop as wide as both screens the second one's window stands beside the editor's; on a
# narrower one it stands over it, and is raised only while a program shows a window on it (the
# editor is hidden meanwhile).
beside=
if [ -n "$size" ] && [ "${size%x*}" -ge 2560 ]; then beside=1; fi
second=+0+0
[ -z "$beside" ] || second=+1280+0
# -noreset keeps the font path added below when the last client leaves. The instance name finds
# this run's windows on the desktop.
instance="run-kiv-$$"
# The server runs under a watchdog that stops it and removes the cookie once nothing holds the
# other end of the pipe it reads: this command and kiv hold it, and what kiv starts, so that after
# a kill -9 of this command the server stays until kiv and its programs have ended. Told by this
# command that kiv has ended, it waits for those programs at most this many seconds more (the
# image tool, given a TERM by kiv's crash exit, keeps its pictures within as long).
programs_bound=10
# A session of their own keeps a Ctrl-C or a hang-up of this terminal, which the server would end
# on, from reaching them. The watchdog stops the server by signalling that session, which holds
# only the two of them: an Xephyr that failed and was reaped long since is not looked for by its
# number.
serve_nested() {
  local auth=$1 said=
  Xephyr -displayfd 3 -auth "$auth/server" -name "$2" -screen 1280x1024x8 \
    -screen "1280x1024${3}x24" -nolisten tcp -noreset 3>"$auth/display" </dev/null &
  read -r said || true
  [ "$said" != stop ] || read -r -t "$4" _ || true
  trap '' TERM
  kill -TERM 0 2>/dev/null || true
  wait || true
  rm -rf "$auth"
}
exec {alive}> >(exec setsid bash -c "$(declare -f serve_nested); serve_nested \"\$@\"" serve_nested \
  "$auth" "$instance" "$second" "$programs_bound" >/dev/null 2>&1)
watchdog=$!
for _ in $(seq 200); do [ -s "$fd" ] && break; sleep 0.05; done
if [ ! -s "$fd" ]; then
  echo "kiv: the nested 8-bit server (Xephyr) did not start" >&2
  exit 1
fi
nested=":$(head -1 "$fd")"
printf 'add %s MIT-MAGIC-COOKIE-1 %s\n' "$nested" "$cookie" | xauth -q -f "$auth/kiv" source -
on_nested() { DISPLAY="$nested$1" XAUTHORITY="$auth/kiv" "${@:2}"; }
on_nested "" xset +fp "$fonts" >/dev/null 2>&1 || true

# The desktop's window of each nested screen, named by Xephyr "Xephyr on <display>.<screen> (...".
# The display's number does not wait for them: the tree is read until both are in it.
screen_window() {
  awk -v class="(\"$instance\" \"Xephyr\")" -v s=".$1 (" \
    'index($0, class) && index($0, s) {print $1; exit}' <<<"$tree"
}
for _ in $(seq 200); do
  tree=$(xwininfo -root -tree 2>/dev/null || true)
  editor_window=$(screen_window 0)
  truecolor_window=$(screen_window 1)
  [ -z "$editor_window" ] || [ -z "$truecolor_window" ] || break
  sleep 0.05
done
if [ -z "$editor_window" ] || [ -z "$truecolor_window" ]; then
  echo "kiv: the nested server's windows are not on $DISPLAY: they keep Xephyr's titles, and nothing raises the 24-bit screen for trv" >&2
else
  xprop -id "$editor_window" -set WM_NAME "kiv $nested.0 - the editor's 8-bit screen" 2>/dev/null || true
  xprop -id "$truecolor_window" -set WM_NAME \
    "kiv $nested.1 - the 24-bit screen of trv, tolv and animtool" 2>/dev/null || true
  if [ -z "$beside" ]; then
    # A window that a program maps on the 24-bit screen raises that screen's window; when its last
    # one goes, or the editor maps its own again, the editor's screen comes back on top.
    raise() { xdotool windowraise "$1" >/dev/null 2>&1 || true; }
    follow_truecolor() {
      local line kind= w
      local -A shown=()
      while read -r line; do
        if [[ $line =~ ^(Map|Unmap)Notify ]]; then
          kind=${BASH_REMATCH[1]}
        elif [ -n "$kind" ] && [[ $line =~ ^event\ [^,]*,\ window\ (0x[0-9a-f]+) ]]; then
          w=${BASH_REMATCH[1]}
          if [ "$kind" = Map ]; then
            shown[$w]=1
            raise "$truecolor_window"
          else
            unset "shown[$w]"
            [ ${#shown[@]} -gt 0 ] || raise "$editor_window"
          fi
          kind=
        fi
      done
    }
    follow_editor() {
      local line
      while read -r line; do
        [[ $line =~ ^MapNotify ]] && raise "$editor_window"
      done
    }
    raise "$editor_window"
    # Each watcher ends when the nested server does; it leaves the watchdog's pipe alone.
    { on_nested .1 xev -root -event substructure 2>/dev/null | follow_truecolor; } {alive}>&- &
    { on_nested .0 xev -root -event substructure 2>/dev/null | follow_editor; } {alive}>&- &
  fi
fi

run_kiv env DISPLAY="$nested" XAUTHORITY="$auth/kiv" "$bin/kiv" "$@" && exit 0 || exit $?
