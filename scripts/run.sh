#!/usr/bin/env bash
# Installs what is missing, builds, and starts the console Sablink: on the user's display when
# there is one, else on a virtual one. Its terminals come from the DTU simulator (README.md).
#   scripts/run.sh [--udp | --tcp]
# The console first asks whether to serve UDP (是) or TCP (否). With --udp or --tcp that question is
# answered as the operator would answer it, which is how the console is served on a machine
# without a display, where nobody sees the question.
set -euo pipefail
cd "$(dirname "$0")/.."

answer=""
case "${1:-}" in
  "") ;;
  --udp|--tcp) answer="$1" ;;
  *) echo "usage: scripts/run.sh [--udp | --tcp]" >&2; exit 2 ;;
esac
[ $# -le 1 ] || { echo "usage: scripts/run.sh [--udp | --tcp]" >&2; exit 2; }

scripts/install-deps.sh
scripts/build.sh

# The shipped 32-bit console where this machine runs 32-bit Wine, else the 64-bit build of it.
dir=build bits=32
if ! why="$(scripts/wine-run.sh --can-run 32)"; then
  echo "run.sh: the 64-bit console (build64/): $why"
  dir=build64 bits=64
fi

run() { scripts/wine-run.sh --state "$dir/wine" --bits "$bits" "$@"; }
run --display --start
trap 'run --stop' EXIT

protocol=udp
[ "$answer" = --tcp ] && protocol=tcp
if [ -z "${DISPLAY:-}" ]; then
  screen=":$(head -n1 "$dir/wine/xvfb.display")"
  if [ -z "$answer" ]; then
    echo "run.sh: no display: the console's question (UDP or TCP?) waits unseen on the virtual display $screen; start with scripts/run.sh --udp or --tcp to answer it; see the console with: import -display $screen -window root shot.png (or x11vnc -display $screen -viewonly, Debian package x11vnc)"
  else
    echo "run.sh: no display: the console runs on the virtual display $screen (a picture of it: import -display $screen -window root shot.png)"
  fi
fi
if [ -z "$answer" ]; then
  echo "run.sh: Sablink asks whether to serve UDP (是) or TCP (否), then listens on port 5002."
else
  echo "run.sh: Sablink's question is answered ${protocol^^}; it then listens on port 5002."
fi
echo "        Terminals: scripts/wine-run.sh --state $dir/wine $dir/bin/dtusim.exe --$protocol --port 5002 --terminals 5 --rate 2 --duration 60"

if [ -z "$answer" ]; then
  run --display "$dir/bin/Sablink.exe"
else
  console="Z:$(realpath "$dir/bin/Sablink.exe" | tr / '\\')"
  run --display "$dir/bin/answerprotocol.exe" "$answer" "$console"
fi
