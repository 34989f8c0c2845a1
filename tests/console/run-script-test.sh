#!/usr/bin/env bash
# scripts/run.sh as a user runs it, judged by what it says:
#   - the console's port free, on the user's display: it says that the console listens only once
#     the console holds the port, and its lines for the other shells work as printed, on that
#     display and Wine environment (no second display);
#   - the port held by another program, without a display: one line says that the service did
#     not start because the port is taken, nothing says it listens, and the console stays up.
# The console starts its service on port 5002, as it always does at start. So that the test
# depends neither on this machine's port 5002 nor on its display, it runs in a network namespace
# of its own, with a display of its own standing for the user's; the console runs in a Wine
# environment of the test's own (the wine server makes the sockets, so it must start in here too),
# kept in the build folder so that its prefix is made once.
#   run-script-test.sh <source folder> <build folder>
set -uo pipefail

source_dir="$(cd "$1" && pwd)"
build_dir="$(cd "$2" && pwd)"
if [ -z "${RUN_SCRIPT_TEST_NETNS:-}" ]; then
  exec unshare --net env RUN_SCRIPT_TEST_NETNS=1 bash "$0" "$source_dir" "$build_dir"
fi
ip link set lo up || { echo "FAIL: no loopback in the test's network namespace"; exit 1; }

cd "$source_dir"
state="$build_dir/run-script-wine"
work="$(mktemp -d)"
port=5002
failures=0
pids=()

stop_console() { scripts/wine-run.sh --state "$state" --stop >/dev/null 2>&1; }
finish() {
  stop_console
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap finish EXIT
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Until the file has a line matching the pattern, or the time is up (false). A cold Wine
# environment takes about 20 s to make and start here; a machine busy with the whole suite and
# eight more processes takes several times that.
wait_for_line() {
  local file=$1 pattern=$2 seconds=${3:-240}
  local end=$((SECONDS + seconds))
  until grep -qE "$pattern" "$file" 2>/dev/null; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.2
  done
}

# run.sh with the given display ("" for none) and answer, in the background; its output in $2.
start_run_sh() {
  local display=$1 log=$2 answer=$3
  stop_console  # a server of an earlier run lives in another namespace
  if [ -n "$display" ]; then
    DISPLAY="$display" RUN_SH_BUILD="$build_dir" RUN_SH_WINE_STATE="$state" scripts/run.sh "$answer" >"$log" 2>&1 &
  else
    env -u DISPLAY RUN_SH_BUILD="$build_dir" RUN_SH_WINE_STATE="$state" scripts/run.sh "$answer" >"$log" 2>&1 &
  fi
  run_sh=$!
  pids+=("$run_sh")
}

# Ends the console as the test's Wine environment ends, and run.sh with it.
end_run_sh() {
  stop_console
  local end=$((SECONDS + 60))
  while kill -0 "$run_sh" 2>/dev/null && [ $SECONDS -lt $end ]; do sleep 0.2; done
  kill -0 "$run_sh" 2>/dev/null && fail "run.sh did not end with its console"
}

show_log() { echo "--- $1:"; cat "$1"; echo "---"; }

# The README shows run.sh's lines for the console of build/ on the display :0, serving UDP.
readme_shows() {
  local line
  line="$(sed -e "s#DISPLAY=$users_display #DISPLAY=:0 #; s#-display $users_display #-display :0 #" \
              -e "s#$state#build/wine#; s#$build_dir/bin/#build/bin/#; s#--tcp #--udp #; s#TCP#UDP#g" <<<"$1")"
  grep -qxF "    $line" README.md || fail "README.md does not show run.sh's line: $line"
}

# ---- the port free, on the user's display -------------------------------------------------------

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
users_display=":$(head -n1 "$work/display")"

log="$work/free.log"
start_run_sh "$users_display" "$log" --tcp
if ! wait_for_line "$log" "^run.sh: Sablink listens on TCP port $port "; then
  fail "run.sh never said that the console listens"
  show_log "$log"
else
  ss -Hltn "sport = :$port" | grep -q . || fail "run.sh said the console listens, but nothing listens on TCP port $port"
  terminals="$(sed -n 's/^ *Terminals: //p' "$log")"
  picture="$(sed -n 's/^ *A picture of it: //p' "$log")"
  expected="DISPLAY=$users_display scripts/wine-run.sh --state $state --display $build_dir/bin/dtusim.exe --tcp --port $port --terminals 5 --rate 2 --duration 60"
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
for _ in $(seq 100); do ss -Hlun "sport = :$port" | grep -q . && break; sleep 0.05; done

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
show_log "$work/free.log"
show_log "$work/held.log"

if [ "$failures" -gt 0 ]; then
  echo "run-script-test: $failures failures"
  exit 1
fi
echo "run-script-test: run.sh's outcomes with the port free and taken hold"
