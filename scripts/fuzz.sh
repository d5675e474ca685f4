#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang and libFuzzer into build-fuzz/ and
# runs each over its seed corpus (fuzz/corpus/<target>/) for SECONDS, as many
# at once as there are cores (FUZZ_JOBS to change that).
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]      (default: 60 seconds, every target)
#
# Inputs that reach new code are kept in build-fuzz/corpus/<target>/; the seeds
# stay as they are. A crash, a hang, a sanitizer report or a failed property
# ends the script with a failure and leaves the input in build-fuzz/findings/.
# Each target's log is build-fuzz/logs/<target>.log.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then
  for f in fuzz/fuzz_*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DONDALIS_FUZZ=ON >/dev/null
cmake --build build-fuzz --target "${targets[@]}" -j"$(nproc)"

run() {
  local t="$1"
  mkdir -p "build-fuzz/corpus/$t" "build-fuzz/findings/$t" build-fuzz/logs
  if "build-fuzz/bin/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$t/" \
      "build-fuzz/corpus/$t" "fuzz/corpus/$t" >"build-fuzz/logs/$t.log" 2>&1; then
    echo "$t: $(grep -m1 'stat::number_of_executed_units' "build-fuzz/logs/$t.log" |
      awk '{print $2}') executions in ${seconds} s, no finding"
  else
    echo "$t: FINDING, see build-fuzz/logs/$t.log and build-fuzz/findings/$t/"
    tail -n 40 "build-fuzz/logs/$t.log"
    return 1
  fi
}

jobs="${FUZZ_JOBS:-$(nproc)}"
failed=0
pids=()
for t in "${targets[@]}"; do
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || failed=1; done
  run "$t" &
  pids+=($!)
done
for p in "${pids[@]}"; do wait "$p" || failed=1; done
exit "$failed"
