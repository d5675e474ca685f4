#!/usr/bin/env bash
# Installs, builds and starts Ondalis. Arguments are handed to the program.
#
# The program directory is build/bin (or $ONDALIS_HOME). The program's first
# start there converts the made-up sample schedule (the program directory's
# sample-schedule.csv, from data/) and lists its stations at once, with a note
# on how to get the real season ("Dbase Preferences").
#
# Without a display (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM all unset) the
# window cannot open: the script says so and prints what is on the air now
# through ondalis-cli instead (for the frequency given as argument, if any),
# converting the sample first when there is no station database yet.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

home="${ONDALIS_HOME:-build/bin}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  if [ ! -f "$home/dbase.lst" ]; then
    echo "No station database in $home yet: converting the made-up sample schedule" \
         "data/sample-schedule.csv (invented stations, not a real schedule)."
    build/bin/ondalis-cli --home "$home" import data/sample-schedule.csv
  fi
  echo "No display: DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are not set, so the" \
       "Ondalis window cannot open. What is on the air now (ondalis-cli):"
  if [ $# -gt 0 ]; then
    exec build/bin/ondalis-cli --home "$home" --decode-lang --decode-itu "$1"
  fi
  exec build/bin/ondalis-cli --home "$home" find --decode-lang --decode-itu
fi

exec build/bin/ondalis "$@"
