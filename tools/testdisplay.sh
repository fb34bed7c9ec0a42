#!/usr/bin/env bash
# Private X display for the tests that type and click as a clerk does: an
# Xvfb of its own (1366x768, 24 bits) on a display no other server uses,
# reached only through its local socket. Its number goes to DIR/display.
#   testdisplay.sh start DIR | stop DIR
#   testdisplay.sh run DIR PROGRAM [ARGS...]  runs PROGRAM on that display
# Without Xvfb on the machine, start does nothing and run ends with 77 (the
# test is counted as skipped).
set -euo pipefail
cmd=${1:?}
dir=${2:?}
. "$(dirname "$0")/endprocess.sh"

stop() {
  [ -f "$dir/xvfb.pid" ] || return 0
  local pid display
  pid=$(cat "$dir/xvfb.pid")
  display=$(cat "$dir/display" 2>/dev/null || true)
  # Only the Xvfb this folder started is ever ended.
  if [ -n "$pid" ] && [ -n "$display" ] &&
     tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline" | grep -q "^Xvfb :$display "; then
    end_process "$pid"
  fi
  rm -f "$dir/xvfb.pid" "$dir/display"
}

case "$cmd" in
start)
  stop
  rm -rf "$dir"
  mkdir -p "$dir"
  if ! command -v Xvfb >/dev/null 2>&1; then
    echo "testdisplay: Xvfb is not installed (tools/install-deps.sh --tests); the tests on a real display skip"
    exit 0
  fi
  # -displayfd alone would take :0 when it is free, where a desktop may
  # start later: the numbers tried start well above. A number another server
  # holds is refused by Xvfb (its lock file), and the next one is tried.
  for n in $(seq 70 199); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    rm -f "$dir/ready"
    # Xvfb writes the number to the descriptor once it takes connections.
    Xvfb ":$n" -displayfd 3 -screen 0 1366x768x24 -nolisten tcp -noreset \
      3>"$dir/ready" </dev/null >"$dir/xvfb.log" 2>&1 &
    pid=$!
    for _ in $(seq 100); do
      [ -s "$dir/ready" ] && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    if [ -s "$dir/ready" ] && kill -0 "$pid" 2>/dev/null; then
      echo "$pid" >"$dir/xvfb.pid"
      echo "$n" >"$dir/display"
      echo "testdisplay: Xvfb on :$n"
      exit 0
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  echo "testdisplay: no Xvfb could be started" >&2
  cat "$dir/xvfb.log" >&2 2>/dev/null || true
  exit 1
  ;;
stop)
  stop
  ;;
run)
  shift 2
  if [ ! -s "$dir/display" ]; then
    echo "testdisplay: no private display (Xvfb is not installed: tools/install-deps.sh --tests); skipped"
    exit 77
  fi
  display=$(cat "$dir/display")
  unset WAYLAND_DISPLAY XAUTHORITY
  export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
  exec "$@"
  ;;
*)
  echo "usage: $0 start DIR | stop DIR | run DIR PROGRAM [ARGS...]" >&2
  exit 2
  ;;
esac
