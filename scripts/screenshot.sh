#!/usr/bin/env bash
# Makes the README's pictures under Xvfb, with the made-up sample schedule as
# the station database: docs/screenshot.png, the main window after "Now", and
# docs/bandchart.png, the "Band chart" window of 49 mb opened from the band
# selector. Needs a build (scripts/setup.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${ONDALIS_BIN:-build/bin}"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
cp data/*.csv data/*.lst data/*.ini data/*.1st "$home"/
"$bin/ondalis-cli" --home "$home" import data/sample-schedule.csv >/dev/null
# Column widths as a user would drag them, so that the texts show whole.
printf '[Window]\r\nW=1000\r\nH=600\r\n[Columns]\r\nCol1=60\r\nCol2=165\r\nCol3=75\r\nCol4=45\r\nCol5=125\r\nCol6=45\r\nCol7=110\r\nCol8=40\r\nCol9=75\r\nCol10=60\r\n' \
  >"$home/ondalis.ini"
mkdir -p docs
ONDALIS_HOME="$home" xvfb-run -a -s "-screen 0 1280x800x24" \
  "$bin/grab_mainwindow" docs/screenshot.png --now
echo "docs/screenshot.png written"
ONDALIS_HOME="$home" xvfb-run -a -s "-screen 0 1280x900x24" \
  "$bin/grab_bandchart" docs/bandchart.png "49 mb" --size 1100x820
echo "docs/bandchart.png written"
