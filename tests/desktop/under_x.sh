#!/usr/bin/env bash
# Runs a test program on an X display of its own under a window manager (Xvfb
# and openbox), for what the offscreen platform cannot show: keyboard focus,
# activation, the window manager's frame and the placement of windows. The test
# drives the windows with xdotool.
#
#   under_x.sh TEST_PROGRAM [ARGS...]
#
# Exits 77 (ctest counts the test as skipped) only when no X server can start.
set -u
program=$1
shift

if ! command -v Xvfb >/dev/null; then
  echo "SKIP: Xvfb is not installed: no X server can start (scripts/setup.sh installs it)"
  exit 77
fi
for tool in openbox xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing: scripts/setup.sh installs it"
    exit 1
  fi
done

work=$(mktemp -d)
x_pid=""
wm_pid=""
finish() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$x_pid" ] && kill "$x_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

# Xvfb writes the number of the display it took once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
x_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$x_pid" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "SKIP: no X server could start:"
  cat "$work/xvfb.log"
  exit 77
fi
export DISPLAY=":$(head -n 1 "$work/display")"

# openbox is ready once it names the current desktop.
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
  xdotool get_desktop >/dev/null 2>&1 && break
  sleep 0.1
done
if ! xdotool get_desktop >/dev/null 2>&1; then
  echo "openbox did not start on $DISPLAY:"
  cat "$work/openbox.log"
  exit 1
fi

QT_QPA_PLATFORM=xcb "$program" "$@"
