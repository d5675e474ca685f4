#!/usr/bin/env bash
# Makes docs/bandchart.png: the "Band chart" window of 49 mb under Xvfb, with
# the made-up sample schedule as its station database, opened from the band
# selector as a user opens it. Needs a build (scripts/setup.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${ONDALIS_BIN:-build/bin}"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
cp data/*.csv data/*.lst data/*.ini data/*.1st "$home"/
"$bin/ondalis-cli" --home "$home" import data/sample-schedule.csv >/dev/null
mkdir -p docs
ONDALIS_HOME="$home" xvfb-run -a -s "-screen 0 1280x900x24" \
  "$bin/grab_bandchart" docs/bandchart.png "49 mb" --size 1100x820
echo "docs/bandchart.png written"
