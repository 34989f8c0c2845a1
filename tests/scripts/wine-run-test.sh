#!/usr/bin/env bash
# The Wine runner's display and processes are known by proof, never by a number or a pid alone:
#   - a stale pid file naming another process: --stop leaves that process alone, and a run does
#     not take it for its display;
#   - the display's last client gone (between two programs, Wine's desktop process ends): the
#     display goes on as it was, for the programs that come next;
#   - a copied state folder: its --stop leaves the original's display alone, and it starts a
#     display of its own;
#   - the state's display number taken by a display in another network namespace, which ends and
#     takes the socket file of that number with it: the state's display still answers as its
#     own, and programs still make their windows on it;
#   - the state's Xvfb alive but another display answering under its number here: the runner
#     takes that display for nothing of its own, ends its own Xvfb only and starts another;
#   - a program that crashes ends at once, with a failure and Wine's backtrace.
# It runs in namespaces of its own (network, mount with a /tmp of its own, processes), so that
# the displays it starts and takes numbers from are its own and all it starts ends with it; its
# state folders are kept in the build folder, so that their prefixes are made once.
#   wine-run-test.sh <source folder> <build folder> <bits> <runner-probe.exe>
set -uo pipefail

source_dir="$(cd "$1" && pwd)"
build_dir="$(cd "$2" && pwd)"
bits=$3
probe="$(cd "$(dirname "$4")" && pwd)/$(basename "$4")"
if [ -z "${WINE_RUN_TEST_NAMESPACES:-}" ]; then
  exec unshare --net --mount --pid --fork --kill-child --mount-proc \
    env WINE_RUN_TEST_NAMESPACES=1 bash "$0" "$source_dir" "$build_dir" "$bits" "$probe"
fi
ip link set lo up || { echo "FAIL: no loopback in the test's network namespace"; exit 1; }
source "$source_dir/tests/scripts/own-tmp.sh"
own_tmp "$source_dir" "$build_dir" || { echo "FAIL: no /tmp of the test's own"; exit 1; }

runner="$source_dir/scripts/wine-run.sh"
state="$build_dir/wine-run-test"
copy="$build_dir/wine-run-test-copy"
work="$(mktemp -d)"
failures=0
pids=()

run() { "$runner" --state "$state" --bits "$bits" "$@"; }
finish() {
  run --stop >/dev/null 2>&1
  "$runner" --state "$copy" --bits "$bits" --stop >/dev/null 2>&1
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$work" "$copy"
}
trap finish EXIT
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Running: a process that has ended stays a zombie until this namespace's first process, this
# script, reaps it, which may come a moment later.
alive() { local state; state="$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null)" && [ "$state" != Z ]; }
xvfb_pid() { read -r pid _ <"$1/xvfb.pid" && echo "$pid"; }
display_of() { echo ":$(head -n1 "$1/xvfb.display")"; }
answers() { DISPLAY="$1" timeout 30 xdpyinfo >/dev/null 2>&1; }
# A window made on the state's display by a Windows program.
window_made() { run "$probe" --window >"$work/probe.log" 2>&1 && grep -q "^runner-probe: a window" "$work/probe.log"; }

# An Xvfb of the test's own, in this network namespace or (with "nested") one of its own; its pid
# in $xvfb and its display in $display.
start_xvfb() {
  local fdfile="$work/display.$RANDOM" end=$((SECONDS + 60))
  if [ "${1:-}" = nested ]; then
    unshare --net Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
  else
    Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
  fi
  xvfb=$!
  pids+=("$xvfb")
  until [ -s "$fdfile" ]; do
    [ $SECONDS -lt $end ] || { echo "FAIL: an Xvfb of the test did not start"; exit 1; }
    sleep 0.05
  done
  display=":$(head -n1 "$fdfile")"
}

# A cold prefix takes about 20 s to make here, a busy machine several times that.
run --start || { echo "FAIL: the runner did not start"; exit 1; }

# ---- a stale pid file naming another process -----------------------------------------------------

run --stop
sleep 600 &
other=$!
pids+=("$other")
echo "$other" >"$state/xvfb.pid"
echo 0 >"$state/xvfb.display"
run --stop
alive "$other" || fail "--stop killed the process that a stale pid file named"
echo "$other" >"$state/xvfb.pid"
echo 0 >"$state/xvfb.display"
run --start || fail "the runner did not start beside a stale pid file"
[ "$(xvfb_pid "$state")" != "$other" ] || fail "the runner took the process of a stale pid file for its display"
alive "$other" || fail "--start killed the process that a stale pid file named"
window_made || fail "no window on the display started beside a stale pid file: $(cat "$work/probe.log")"

# ---- the display's last client gone -------------------------------------------------------------

# Wine ends a prefix's desktop process once no program runs, and the next program starts another:
# between the two the display may have no client. An X server that starts afresh then refuses the
# clients that come meanwhile, and a desktop process refused so stays without a display, and
# every later program of the run with it. The display keeps going instead: the mark put on it at
# its start is still there.
clients() { grep -c "@/tmp/.X11-unix/X${1#:}\$" /proc/net/unix; }  # its listening socket and clients
number="$(display_of "$state")"
wait_gone=$((SECONDS + 120))  # the desktop process ends within seconds; a busy machine takes more
while [ "$(clients "$number")" -gt 1 ] && [ $SECONDS -lt $wait_gone ]; do sleep 0.2; done
[ "$(clients "$number")" = 1 ] || fail "the display kept a client for 120 s: the case is not made"
ours="$(xvfb_pid "$state")"
run --start || fail "the runner did not start after its display's last client left"
[ "$(xvfb_pid "$state")" = "$ours" ] || fail "the display started afresh when its last client left"
window_made || fail "no window after the display's last client left: $(cat "$work/probe.log")"

# ---- a copied state folder ---------------------------------------------------------------------

rm -rf "$copy"
cp -a "$state" "$copy"
original="$(xvfb_pid "$state")"
"$runner" --state "$copy" --bits "$bits" --stop
alive "$original" || fail "a copied state's --stop ended the original's display"
"$runner" --state "$copy" --bits "$bits" --start || fail "the copied state did not start"
[ "$(xvfb_pid "$copy")" != "$original" ] || fail "the copied state took the original's display for its own"
"$runner" --state "$copy" --bits "$bits" --stop
rm -rf "$copy"
answers "$(display_of "$state")" || fail "the original's display no longer answers"

# ---- the display number taken in another network namespace --------------------------------------

ours="$(xvfb_pid "$state")"
number="$(display_of "$state")"
start_xvfb nested
[ "$display" = "$number" ] || fail "the nested display took $display, not $number: the case is not made"
kill "$xvfb"
wait "$xvfb" 2>/dev/null
[ -e "/tmp/.X11-unix/X${number#:}" ] && fail "the nested display left the socket file: the case is not made"
run --start || fail "the runner did not start after the nested display ended"
[ "$(xvfb_pid "$state")" = "$ours" ] || fail "the runner started another display though its own answers"
window_made || fail "no window after the nested display ended: $(cat "$work/probe.log")"

# ---- the state's Xvfb alive, another display answering under its number here -------------------

run --stop
# The state's display in a network namespace of its own, then another of the test's taking the
# same number here.
unshare --net "$runner" --state "$state" --bits "$bits" --start || fail "the runner did not start in a nested namespace"
ours="$(xvfb_pid "$state")"
number="$(display_of "$state")"
start_xvfb
[ "$display" = "$number" ] || fail "the test's display took $display, not $number: the case is not made"
run --start || fail "the runner did not start beside a display that has its number"
alive "$xvfb" || fail "the runner ended a display that was not its own"
answers "$display" || fail "the display that was not the runner's no longer answers"
alive "$ours" && fail "the runner left its own display, which no longer answers here, running"
[ "$(display_of "$state")" != "$number" ] || fail "the runner took the other display under its number for its own"
window_made || fail "no window on the runner's new display: $(cat "$work/probe.log")"
kill "$xvfb"

# ---- a program that crashes --------------------------------------------------------------------

started=$SECONDS
run "$probe" --crash >"$work/crash.log" 2>&1
code=$?
# It ends within seconds; a busy machine may take many, and a debugger's dialog waits for ever.
[ $((SECONDS - started)) -lt 120 ] || fail "the crashed program took $((SECONDS - started)) s to end"
[ "$code" != 0 ] || fail "the crashed program ended with success"
grep -q "^Backtrace:" "$work/crash.log" || { fail "no backtrace of the crash"; cat "$work/crash.log"; }

# ---- nothing of the state is left --------------------------------------------------------------

ours="$(xvfb_pid "$state")"
run --stop
alive "$ours" && fail "--stop left the state's display running"
left="$(ps -e -o pid=,comm= --no-headers -o stat= | awk '$3 !~ /^Z/ { print $1, $2 }' | grep -vE "^ *($(IFS='|'; echo "${pids[*]}")|$$) " | grep -E "wineserver|\.exe|Xvfb|socat")"
[ -z "$left" ] || fail "--stop left: $left"

if [ "$failures" -gt 0 ]; then
  echo "wine-run-test: $failures failures"
  exit 1
fi
echo "wine-run-test: the runner's displays and processes are its own by proof; a crash ends at once"
