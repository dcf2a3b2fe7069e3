#!/usr/bin/env bash
# Runs each libFuzzer target for a bounded time: fuzz.sh [seconds] [build-dir]
# The build dir is a clang build with -DEG_FUZZ=ON; it is made when missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
secs=${1:-60}
dir=${2:-$root/build-asan}
if [ ! -d "$dir/fuzz" ]; then
  CC=clang CXX=clang++ bash "$root/scripts/build.sh" "$dir" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE=-O1 -DEG_SANITIZE=ON -DEG_FUZZ=ON -DEG_BENCH=OFF
fi
# A leaked input fails like a crash, whatever sanitizer options the caller set.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1"
# The targets run side by side; each reports its own failure.
shopt -s nullglob
pids=() names=()
for f in "$dir"/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  corpus="$dir/corpus/$name"
  mkdir -p "$corpus"
  seeds="$root/fuzz/seeds/${name#fuzz_}"
  [ -d "$seeds" ] || seeds=""
  echo "fuzzing $name for ${secs}s"
  "$f" -max_total_time="$secs" -rss_limit_mb=2048 -artifact_prefix="$dir/$name-" -detect_leaks=1 -print_final_stats=0 "$corpus" $seeds 2>"$dir/$name.log" &
  pids+=($!) names+=("$name")
done
failed=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "fuzz target ${names[$i]} failed:"; tail -50 "$dir/${names[$i]}.log"; failed=1
  fi
done
exit $failed
