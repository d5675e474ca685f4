#!/usr/bin/env bash
# Builds the core, ondalis-cli and the core tests with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-sanitize/ and runs those tests (the CLI
# tests run the sanitized ondalis-cli). Any sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DONDALIS_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j"$(nproc)"
cd build-sanitize
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/../scripts/lsan.supp:print_suppressions=0"
ctest --output-on-failure -j"$(nproc)" --timeout 900
