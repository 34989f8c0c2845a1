#!/usr/bin/env bash
# scripts/run.sh as a user runs it, judged by what it says:
#   - the console's port free, on the user's display: it says that the console listens only once
#     the console holds the port, and its lines for the other shells work as printed, on that
#     display and Wine environment (no second display);
#   - the port held by another program, without a display: one line says that the service did
#     not start because the port is taken, nothing says it listens, and the console stays up;
#   - two sessions at once, a UDP and a TCP console without a display: each has a Wine
#     environment and display of its own; the first ended with Ctrl-C ends only what it started,
#     the second's console listens on and shows on; the second's console closed by its user is
#     told in one line, and its session ends with nothing of it left.
# The console starts its service on port 5002, as it always does at start. So that the test
# depends neither on this machine's port 5002 nor on its display, it runs in namespaces of its
# own: a network namespace, where 5002 is free whatever the machine runs; a mount namespace with
# a /tmp of its own, so that the displays it starts (each taking a number that may be taken
# outside) and its Wine servers have their sockets apart from the machine's; and a process
# namespace, so that whatever it started ends with it, also when it is killed. A display of its
# own stands for the user's; the consoles run in Wine environments of the test's own, kept in
# the build folder so that their prefixes are made once.
#   run-script-test.sh <source folder> <build folder>
set -uo pipefail

source_dir="$(cd "$1" && pwd)"
build_dir="$(cd "$2" && pwd)"
if [ -z "${RUN_SCRIPT_TEST_NAMESPACES:-}" ]; then
  exec unshare --net --mount --pid --fork --kill-child --mount-proc \
    env RUN_SCRIPT_TEST_NAMESPACES=1 bash "$0" "$source_dir" "$build_dir"
fi
ip link set lo up || { echo "FAIL: no loopback in the test's network namespace"; exit 1; }
source "$source_dir/tests/scripts/own-tmp.sh"
own_tmp "$source_dir" "$build_dir" || { echo "FAIL: no /tmp of the test's own"; exit 1; }
source "$source_dir/tests/scripts/own-bin.sh"
build="$build_dir/run-script-build"  # the console, its settings and logs apart from the suite's
own_build "$build_dir" "$build" || { echo "FAIL: no folder of the test's own for the programs"; exit 1; }
# Job control: each background job a process group of its own, which Ctrl-C can be sent to.
set -m

cd "$source_dir"
state="$build_dir/run-script-wine"  # the first session's; a second session's is $state-2
work="$(mktemp -d)"
port=5002
failures=0
pids=()

stop_session() { scripts/wine-run.sh --state "$1" --stop >/dev/null 2>&1; }
finish() {
  stop_session "$state"
  stop_session "$state-2"
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap finish EXIT
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Until the command holds, or the time is up (false). A cold Wine environment takes about 20 s
# to make and start here; a machine busy with the whole suite and eight more processes takes
# several times that.
wait_until() {
  local seconds=$1
  shift
  local end=$((SECONDS + seconds))
  until "$@"; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.2
  done
}
has_line() { grep -qE "$2" "$1" 2>/dev/null; }
wait_for_line() { wait_until "${3:-240}" has_line "$1" "$2"; }
ended() { ! kill -0 "$1" 2>/dev/null; }
listening() { ss -Hl"$1" "sport = :$port" | grep -q .; }

# run.sh with the given display ("" for none) and answer, in the background; its output in $2.
start_run_sh() {
  local display=$1 log=$2 answer=$3
  if [ -n "$display" ]; then
    DISPLAY="$display" RUN_SH_BUILD="$build" RUN_SH_WINE_STATE="$state" scripts/run.sh "$answer" >"$log" 2>&1 &
  else
    env -u DISPLAY RUN_SH_BUILD="$build" RUN_SH_WINE_STATE="$state" scripts/run.sh "$answer" >"$log" 2>&1 &
  fi
  run_sh=$!
  pids+=("$run_sh")
}

# Ends the console as the test's Wine environment ends, and run.sh with it.
end_run_sh() {
  stop_session "$state"
  wait_until 60 ended "$run_sh" || fail "run.sh did not end with its console"
}

show_log() { echo "--- $1:"; cat "$1"; echo "---"; }

# The README shows run.sh's lines for the console of build/ on the display :0, serving UDP.
readme_shows() {
  local line
  line="$(sed -e "s#DISPLAY=$users_display #DISPLAY=:0 #; s#-display $users_display #-display :0 #" \
              -e "s#$state#build/console-wine#g; s#$build/bin/#build/bin/#; s#from $build #from build #" \
              -e "s#--tcp #--udp #; s#TCP#UDP#g" <<<"$1")"
  grep -qxF "    $line" README.md || fail "README.md does not show run.sh's line: $line"
}

# ---- the port free, on the user's display -------------------------------------------------------

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
wait_until 60 test -s "$work/display" || { echo "FAIL: the user's display did not start"; exit 1; }
users_display=":$(head -n1 "$work/display")"

log="$work/free.log"
start_run_sh "$users_display" "$log" --tcp
if ! wait_for_line "$log" "^run.sh: Sablink listens on TCP port $port "; then
  fail "run.sh never said that the console listens"
  show_log "$log"
else
  listening tn || fail "run.sh said the console listens, but nothing listens on TCP port $port"
  terminals="$(sed -n 's/^ *Terminals: //p' "$log")"
  picture="$(sed -n 's/^ *A picture of it: //p' "$log")"
  expected="DISPLAY=$users_display scripts/wine-run.sh --state $state --display $build/bin/dtusim.exe --tcp --port $port --terminals 5 --rate 2 --duration 60"
  [ "$terminals" = "$expected" ] || fail "the terminals' line: '$terminals', not '$expected'"
  [ "$picture" = "import -display $users_display -window root shot.png" ] || fail "the picture's line: '$picture'"
  while IFS= read -r line; do readme_shows "$line"; done < <(grep -E "^run.sh: Sablink listens on|^ *Terminals:|^ *A picture of it:" "$log")

  # The lines work as printed: five terminals log in, and the picture shows the console.
  # shellcheck disable=SC2086 # split as the shell splits the printed line
  env $terminals >"$work/terminals.log" 2>&1 &
  simulator=$!
  pids+=("$simulator")
  wait_for_line "$work/terminals.log" "^dtusim: 5 logged in" 60 || { fail "the printed terminals did not log in"; show_log "$work/terminals.log"; }
  kill "$simulator" 2>/dev/null
  [ -e "$state/xvfb.pid" ] && fail "the terminals' line started a display of its own"
  # shellcheck disable=SC2086
  (cd "$work" && $picture) || fail "the picture's line failed"
  colours="$(convert "$work/shot.png" -format %k info: 2>/dev/null || echo 0)"
  [ "$colours" -gt 1 ] || fail "the picture shows an empty screen"
fi
end_run_sh

# ---- the port held by another program, without a display ---------------------------------------

socat -u "UDP4-RECV:$port" /dev/null &
holder=$!
pids+=("$holder")
wait_until 60 listening un || fail "socat did not take UDP port $port"

log="$work/held.log"
start_run_sh "" "$log" --udp
if ! wait_for_line "$log" "^run.sh: Sablink's UDP service did not start: port $port is taken by another program"; then
  fail "run.sh did not say that the service did not start for the port taken"
  show_log "$log"
else
  kill -0 "$run_sh" 2>/dev/null || fail "the console did not stay up"
  [ "$(grep -c "did not start" "$log")" = 1 ] || fail "more than one line on the failed start"
  grep -qE "listens on|Terminals:" "$log" && fail "run.sh announced a console that does not listen"
  readme_shows "$(grep "did not start" "$log")"
fi
end_run_sh
kill "$holder" 2>/dev/null
wait "$holder" 2>/dev/null

# ---- two sessions at once, ended one by one ----------------------------------------------------

# The display a session's run.sh named; the session's Wine environment is the one it names.
virtual_display() { sed -n 's/^run.sh: no display: the console runs on the virtual display \(:[0-9]*\)$/\1/p' "$1"; }
answers() { DISPLAY="$1" timeout 30 xdpyinfo >/dev/null 2>&1; }

udp_log="$work/udp.log"
tcp_log="$work/tcp.log"
start_run_sh "" "$udp_log" --udp
udp_run_sh=$run_sh
wait_for_line "$udp_log" "^run.sh: Sablink listens on UDP port $port " || fail "the first session's console never listened"
start_run_sh "" "$tcp_log" --tcp
tcp_run_sh=$run_sh
wait_for_line "$tcp_log" "^run.sh: Sablink listens on TCP port $port " || fail "the second session's console never listened"
udp_display="$(virtual_display "$udp_log")"
tcp_display="$(virtual_display "$tcp_log")"
[ -n "$udp_display" ] && [ -n "$tcp_display" ] && [ "$udp_display" != "$tcp_display" ] ||
  fail "the sessions have no displays of their own: '$udp_display' and '$tcp_display'"
beside="run.sh: another run.sh session runs from $build (in $state); this one has a Wine environment and display of its own, in $state-2"
grep -qxF "$beside" "$tcp_log" || fail "the second session did not say that it runs beside the first"
readme_shows "$beside"
grep -q "^ *Terminals: .*--state $state-2 " "$tcp_log" || fail "the second session's terminals' line is not for its own Wine environment"

# Ctrl-C in the first session's shell.
kill -INT -- -"$udp_run_sh"
wait_until 60 ended "$udp_run_sh" || fail "the first session's run.sh did not end on Ctrl-C"
wait_until 60 eval '! listening un' || fail "the first session's console still holds UDP port $port after its end"
answers "$udp_display" && fail "the first session's display still answers after its end"
kill -0 "$tcp_run_sh" 2>/dev/null || fail "the second session's run.sh ended with the first"
listening tn || fail "the second session's console no longer listens after the first session ended"
answers "$tcp_display" || fail "the second session's display went with the first session"

# The second session's console closed by its user, which the console asks to confirm.
DISPLAY="$tcp_display" scripts/wine-run.sh --state "$state-2" --display "$build/bin/closeconsole.exe" >"$work/close.log" 2>&1 ||
  { fail "the second console could not be closed"; show_log "$work/close.log"; }
wait_until 60 ended "$tcp_run_sh" || fail "the second session's run.sh did not end with its console"
[ "$(grep -c "^run.sh: Sablink was closed; run.sh ends$" "$tcp_log")" = 1 ] || fail "run.sh did not say in one line that the console was closed"
grep -q "^run.sh: Sablink stopped" "$tcp_log" && fail "run.sh told the stop that is part of the console's closing"
readme_shows "$(grep "^run.sh: Sablink was closed" "$tcp_log")"
answers "$tcp_display" && fail "the second session's display still answers after its end"
# Nothing of either session is left in the test's process namespace: no Wine server, no Wine
# program, no display but the one standing for the user's.
left="$(ps -e -o pid=,comm= --no-headers -o stat= | awk '$3 !~ /^Z/ { print $1, $2 }' | grep -vE "^ *($(IFS='|'; echo "${pids[*]}")|$$) " | grep -E "wineserver|\.exe|Xvfb|socat")"
[ -z "$left" ] || fail "the sessions left: $left"

for log in "$work/free.log" "$work/held.log" "$udp_log" "$tcp_log"; do show_log "$log"; done

if [ "$failures" -gt 0 ]; then
  echo "run-script-test: $failures failures"
  exit 1
fi
echo "run-script-test: run.sh's outcomes with the port free and taken, and two sessions ended one by one, hold"
