#!/usr/bin/env bash
# Installs, builds and starts Ondalis. Arguments are handed to the program.
#
# The program directory is build/bin (or $ONDALIS_HOME). When it holds no
# station database yet, the made-up sample schedule data/sample-schedule.csv is
# converted first, so that the first start lists stations at once; import the
# real schedule from the program ("Dbase Preferences") to replace it.
#
# Without a display (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM all unset) the
# window cannot open: the script says so and prints what is on the air now
# through ondalis-cli instead (for the frequency given as argument, if any).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

home="${ONDALIS_HOME:-build/bin}"
if [ ! -f "$home/dbase.lst" ]; then
  echo "No station database in $home yet: converting the made-up sample schedule" \
       "data/sample-schedule.csv (invented stations, not a real schedule)."
  build/bin/ondalis-cli --home "$home" import data/sample-schedule.csv
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display: DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are not set, so the" \
       "Ondalis window cannot open. What is on the air now (ondalis-cli):"
  if [ $# -gt 0 ]; then
    exec build/bin/ondalis-cli --home "$home" --decode-lang --decode-itu "$1"
  fi
  exec build/bin/ondalis-cli --home "$home" find --decode-lang --decode-itu
fi

exec build/bin/ondalis "$@"
