#!/usr/bin/env bash
# Every Windows test program with no display to make its windows on: each of its fixtures fails
# its test cleanly and the program runs to its end, with no crash (a fixture that went on with
# what its set-up could not make would end the program with a page fault). The first test of
# every suite runs, since a suite's tests share its fixture. It runs in namespaces of its own
# (network, and mount with a /tmp of its own), where the display :0 surely has no server: no
# socket of that name in the network namespace and no socket file in /tmp; and a process
# namespace, so that all it starts ends with it. Its Wine environment is kept in the build folder.
#   no-display-test.sh <source folder> <build folder> <bits> [<serial pairs>]:<program.exe>...
set -uo pipefail

source_dir="$(cd "$1" && pwd)"
build_dir="$(cd "$2" && pwd)"
bits=$3
shift 3
if [ -z "${NO_DISPLAY_TEST_NAMESPACES:-}" ]; then
  exec unshare --net --mount --pid --fork --kill-child --mount-proc \
    env NO_DISPLAY_TEST_NAMESPACES=1 bash "$0" "$source_dir" "$build_dir" "$bits" "$@"
fi
ip link set lo up || { echo "FAIL: no loopback in the test's network namespace"; exit 1; }
source "$source_dir/tests/scripts/own-tmp.sh"
own_tmp "$source_dir" "$build_dir" || { echo "FAIL: no /tmp of the test's own"; exit 1; }
# The programs write their files beside themselves, as the suite's own run of them does meanwhile.
source "$source_dir/tests/scripts/own-bin.sh"
own="$build_dir/no-display-build"
own_build "$build_dir" "$own" || { echo "FAIL: no folder of the test's own for the programs"; exit 1; }

state="$build_dir/no-display-wine"
work="$(mktemp -d)"
failures=0
run() { DISPLAY=:0 "$source_dir/scripts/wine-run.sh" --state "$state" --bits "$bits" --display "$@"; }
trap 'run --stop >/dev/null 2>&1; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

DISPLAY=:0 timeout 30 xdpyinfo >/dev/null 2>&1 && { echo "FAIL: a display answers as :0 in the test's namespaces"; exit 1; }
run --start || { echo "FAIL: the runner did not start"; exit 1; }

for entry in "$@"; do
  program="$own/bin/$(basename "${entry#*:}")"
  pairs="${entry%%:*}"
  name="$(basename "$program" .exe)"
  # The first test of each suite: "Suite." lines, each followed by its tests, indented.
  filter="$(run "$program" --gtest_list_tests 2>/dev/null | tr -d '\r' |
            awk '/^[^ ]/ { suite = $1; first = 1; next } first && /^  [^ ]/ { printf "%s%s:", suite, $1; first = 0 }')"
  if [ -z "$filter" ]; then
    fail "$name listed no tests"
    continue
  fi
  log="$work/$name.log"
  run --serial "${pairs:-0}" "$program" --gtest_filter="${filter%:}" >"$log" 2>&1
  code=$?
  if grep -qE "Unhandled|page fault|^Backtrace:" "$log"; then
    fail "$name crashed without a display:"
    grep -E -m5 "Unhandled|page fault|^\[ RUN|^=>" "$log"
  elif ! grep -qE "^\[==========\] [0-9]+ tests? from [0-9]+ test suites? ran" "$log"; then
    fail "$name did not run to its end without a display (exit code $code):"
    tail -n 15 "$log"
  else
    echo "$name: $(grep -cE '^\[  FAILED  \] .*\(' "$log") of $(grep -c '^\[ RUN' "$log") failed cleanly"
  fi
done

if [ "$failures" -gt 0 ]; then
  echo "no-display-test: $failures failures"
  exit 1
fi
echo "no-display-test: every test program fails cleanly without a display"
