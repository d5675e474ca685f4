#!/usr/bin/env bash
# Installs, builds and runs every test: the whole suite, then the whole
# program and every test again under AddressSanitizer and
# UndefinedBehaviorSanitizer (build-sanitize/, windows included), then each fuzz
# target over its seed corpus for 60 seconds (build-fuzz/).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" --timeout 900)
scripts/sanitize.sh
scripts/fuzz.sh 60
