#!/usr/bin/env bash
# Installs what is missing, builds, and starts the console Sablink: on the user's display when
# there is one, else on a virtual one. Its terminals come from the DTU simulator (README.md).
#   scripts/run.sh [--udp | --tcp]
# The console first asks whether to serve UDP (是) or TCP (否). With --udp or --tcp that question is
# answered as the operator would answer it, which is how the console is served on a machine
# without a display, where nobody sees the question.
#
# The console is started through the operator program (tests/peers/operator), which reads the
# console's own windows: run.sh says that the console listens only once the console says it holds
# its port, with the lines for other shells (terminals against it, a picture of it); when the
# service did not start, it says so and why in one line, and the console stays up.
#
# Each session has a Wine environment and a virtual display of its own, apart from the tests'
# (the build's wine/): the first session's is the build's console-wine/, a session started while
# that one runs takes console-wine-2/, and so on. Ending a session (Ctrl-C, or the console closed)
# ends its console, its Wine server and its display, and nothing of another session's.
#
# For run.sh's own test: RUN_SH_BUILD=<build folder> starts that build as it is (nothing installed
# or built) and RUN_SH_WINE_STATE=<folder> keeps its sessions' Wine environments there (<folder>,
# <folder>-2, ...) instead of in the build's console-wine/.
set -euo pipefail
cd "$(dirname "$0")/.."

answer=""
case "${1:-}" in
  "") ;;
  --udp|--tcp) answer="$1" ;;
  *) echo "usage: scripts/run.sh [--udp | --tcp]" >&2; exit 2 ;;
esac
[ $# -le 1 ] || { echo "usage: scripts/run.sh [--udp | --tcp]" >&2; exit 2; }

if [ -n "${RUN_SH_BUILD:-}" ]; then
  dir="$RUN_SH_BUILD" bits=32
  grep -q '^CMAKE_TOOLCHAIN_FILE.*x86_64' "$dir/CMakeCache.txt" && bits=64
else
  scripts/install-deps.sh
  scripts/build.sh
  # The shipped 32-bit console where this machine runs 32-bit Wine, else the 64-bit build of it.
  dir=build bits=32
  if ! why="$(scripts/wine-run.sh --can-run 32)"; then
    echo "run.sh: the 64-bit console (build64/): $why"
    dir=build64 bits=64
  fi
fi
# The session holds its Wine environment by a lock on it for as long as run.sh runs; the programs
# it starts do not inherit the lock, so that it ends with run.sh however run.sh ends.
first_state="${RUN_SH_WINE_STATE:-$dir/console-wine}"
session=1
while :; do
  state="$first_state"
  [ $session = 1 ] || state="$first_state-$session"
  mkdir -p "$state"
  exec 8>"$state/.session"
  flock -n 8 && break
  session=$((session + 1))
done
if [ $session -gt 1 ]; then
  echo "run.sh: another run.sh session runs from $dir (in $first_state); this one has a Wine environment and display of its own, in $state"
fi

run() { scripts/wine-run.sh --state "$state" --bits "$bits" "$@" 8>&-; }
# Ctrl-C, or the terminal closed, ends the session whatever run.sh waits for: Wine programs take
# SIGINT as a console event and may end as if nothing had been asked of the shell, which would
# otherwise go on.
trap 'exit 130' INT
trap 'exit 129' HUP
trap 'exit 143' TERM
trap 'run --stop' EXIT
run --display --start

# Where the console shows: the user's display, else the virtual one the runner started.
screen="${DISPLAY:-}"
if [ -z "$screen" ]; then
  screen=":$(head -n1 "$state/xvfb.display")"
  if [ -z "$answer" ]; then
    echo "run.sh: no display: the console's question (UDP or TCP?) waits unseen on the virtual display $screen; start with scripts/run.sh --udp or --tcp to answer it; see the console with: import -display $screen -window root shot.png (or x11vnc -display $screen -viewonly, Debian package x11vnc)"
  else
    echo "run.sh: no display: the console runs on the virtual display $screen"
  fi
fi
if [ -z "$answer" ]; then
  echo "run.sh: Sablink asks whether to serve UDP (是) or TCP (否); run.sh says here when it listens."
else
  protocol="${answer#--}"
  echo "run.sh: Sablink's question is answered ${protocol^^}; run.sh says here when it listens."
fi

# The console listens: the lines for the other shells, on the same Wine environment and display.
listening() {
  local protocol=$1 port=$2 said=$3
  echo "run.sh: Sablink listens on $protocol port $port ($said)"
  echo "        Terminals: DISPLAY=$screen scripts/wine-run.sh --state $state --display $dir/bin/dtusim.exe --${protocol,,} --port $port --terminals 5 --rate 2 --duration 60"
  echo "        A picture of it: import -display $screen -window root shot.png"
}

not_listening() {
  local protocol=$1 port=$2 error=$3 said=$4 why
  case "$error" in
    10048) why="port $port is taken by another program" ;;
    10013) why="port $port is held by another program alone, or not allowed" ;;
    *) why="$said" ;;
  esac
  if [ "$why" != "$said" ]; then why="$why ($said)"; fi
  echo "run.sh: Sablink's $protocol service did not start: $why; the console stays open: choose another port in 设置 → 端口设置, then 启动服务"
}

# The operator's lines (tests/peers/operator/main.cpp) told as run.sh's; anything else as it is.
tell() {
  local line
  while IFS= read -r line; do
    line="${line%$'\r'}"  # a Windows program's line ends in CR LF
    if [[ $line =~ ^answerprotocol:\ serving\ (UDP|TCP)\ port\ ([0-9]+):\ (.*)$ ]]; then
      listening "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}" "${BASH_REMATCH[3]}"
    elif [[ $line =~ ^answerprotocol:\ not\ serving\ (UDP|TCP)\ port\ ([0-9]+)\ error\ ([0-9]+):\ (.*)$ ]]; then
      not_listening "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}" "${BASH_REMATCH[3]}" "${BASH_REMATCH[4]}"
    elif [[ $line =~ ^answerprotocol:\ waiting\ (UDP|TCP): ]]; then
      echo "run.sh: Sablink serves ${BASH_REMATCH[1]} once 启动服务 is pressed (its start mode, 设置 → 启动设置, is manual); run.sh says here when it listens."
    elif [[ $line =~ ^answerprotocol:\ stopped\ (UDP|TCP):\ (.*)$ ]]; then
      echo "run.sh: Sablink stopped its ${BASH_REMATCH[1]} service (${BASH_REMATCH[2]})"
    elif [[ $line =~ ^answerprotocol:\ closed:\ exit\ code\ 0$ ]]; then
      echo "run.sh: Sablink was closed; run.sh ends"
    elif [[ $line =~ ^answerprotocol:\ closed:\ exit\ code\ ([0-9]+)$ ]]; then
      echo "run.sh: Sablink ended with exit code ${BASH_REMATCH[1]}; run.sh ends"
    elif [[ ! $line =~ ^answerprotocol:\ the\ console\'s\ protocol\ question\ answered ]]; then
      echo "$line"
    fi
  done
}

console="Z:$(realpath "$dir/bin/Sablink.exe" | tr / '\\')"
run --display "$dir/bin/answerprotocol.exe" "${answer:---ask}" "$console" | tell
