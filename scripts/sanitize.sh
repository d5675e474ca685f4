#!/usr/bin/env bash
# Builds the whole program (core, windows, ondalis-cli, ondalis-chart,
# ondalis-rig) and every test with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-sanitize/ and runs the tests there: the
# core and CLI tests (which run the sanitized programs), the window tests on
# the offscreen platform and the desktop tests under X. Any sanitizer report
# fails the run, also one from a program that a test started: each report is
# written to build-sanitize/sanitizer-reports/ as well, and the run fails when
# that directory holds a report at the end. Leaks of other libraries are
# suppressed in scripts/lsan.supp, reports of other libraries' calls in
# scripts/asan.supp, each with its reason.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DONDALIS_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j"$(nproc)"
cd build-sanitize
reports="$PWD/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:suppressions=$PWD/../scripts/asan.supp:log_path=$reports/asan"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$reports/ubsan"
export LSAN_OPTIONS="suppressions=$PWD/../scripts/lsan.supp:print_suppressions=0"
status=0
ctest --output-on-failure -j"$(nproc)" --timeout 900 || status=$?
# A sanitizer opens its report file when it starts to write: an empty file is
# left by a process that a test killed (SIGKILL, as the kill tests do) right
# then, and holds no report. It is named, and every file with a report fails.
found=0
for f in "$reports"/*; do
  [ -e "$f" ] || continue
  if [ ! -s "$f" ]; then
    echo "== empty sanitizer file $f (its process was killed before it wrote anything)"
    continue
  fi
  echo "== sanitizer report $f"
  cat "$f"
  found=1
done
if [ "$found" = 1 ]; then
  echo "sanitizer reports in $reports"
  exit 1
fi
exit "$status"
