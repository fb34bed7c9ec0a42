#!/usr/bin/env bash
# Runs a test program on the private X display (tools/testdisplay.sh) with a
# window manager of its own on it, Openbox, as on a clerk's desktop: the
# manager puts its frame (title bar and border) around a window only after
# the window is shown, and places windows inside its work area.
#   windowmanager.sh DIR WORK_AREA_HEIGHT PROGRAM [ARGS...]
# DIR is the display's folder; WORK_AREA_HEIGHT the height in pixels of the
# work area, centred on the screen (margins above and below stand for the
# desktop's panels), or "full". The program finds VELMORA_TEST_WINDOW_MANAGER
# set. The manager is ended after the program, and what it left on the
# display's root window is taken away, so later tests find the display bare.
# Without the private display the program is skipped (77); without Openbox
# too, except in CI, where it is an error (tools/install-deps.sh --tests
# installs it).
set -euo pipefail
dir=${1:?}
height=${2:?}
shift 2
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tools/endprocess.sh"

if [ ! -s "$dir/display" ]; then
  echo "windowmanager: no private display (Xvfb is not installed: tools/install-deps.sh --tests); skipped"
  exit 77
fi
for tool in openbox xprop xwininfo; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "windowmanager: $tool is not installed (tools/install-deps.sh --tests)" >&2
    [ -n "${CI:-}" ] && exit 1
    exit 77
  fi
done
export DISPLAY=":$(cat "$dir/display")"
unset XAUTHORITY

# The root window's properties that a window manager sets; Openbox leaves
# most of them behind when it ends, the work area among them.
bare() {
  local name
  for name in $(xprop -root | sed -n 's/^\(_NET_[A-Z_]*\|_OB_[A-Z_]*\|_OPENBOX_PID\)(.*/\1/p'); do
    xprop -root -remove "$name"
  done
}

wm="$dir/wm"
rm -rf "$wm"
mkdir -p "$wm/config"
screen_height=$(xwininfo -root | sed -n 's/^ *Height: *//p')
if [ "$height" = full ]; then
  above=0 below=0
else
  above=$(((screen_height - height) / 2))
  below=$((screen_height - height - above))
fi
# Openbox's own settings for everything but the margins; none of the
# desktop's key bindings, so every key reaches the program.
cat >"$wm/rc.xml" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>$above</top><bottom>$below</bottom><left>0</left><right>0</right></margins>
</openbox_config>
EOF
pid=""
finish() {
  [ -n "$pid" ] && end_process "$pid"
  bare
}
trap finish EXIT
bare
XDG_CONFIG_HOME="$wm/config" openbox --sm-disable --config-file "$wm/rc.xml" </dev/null >"$wm/openbox.log" 2>&1 &
pid=$!
# Ready once it has published the work area it was given.
want="0, $above, $(xwininfo -root | sed -n 's/^ *Width: *//p'), $((screen_height - above - below))"
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  xprop -root _NET_WORKAREA 2>/dev/null | grep -q "= $want\(,\|$\)" && break
  sleep 0.1
done
if ! kill -0 "$pid" 2>/dev/null || ! xprop -root _NET_WORKAREA 2>/dev/null | grep -q "= $want\(,\|$\)"; then
  echo "windowmanager: Openbox did not start with the work area $want" >&2
  cat "$wm/openbox.log" >&2
  exit 1
fi
status=0
VELMORA_TEST_WINDOW_MANAGER=openbox "$root/tools/testdisplay.sh" run "$dir" "$@" || status=$?
exit $status
