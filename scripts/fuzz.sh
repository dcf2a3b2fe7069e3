#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time: fuzz.sh [seconds]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
secs=${1:-60}
[ -d "$root/fuzz" ] || exit 0
CC=clang CXX=clang++ bash "$root/scripts/build.sh" "$root/build-fuzz" -DEG_FUZZ=ON -DEG_TESTS=OFF -DEG_BENCH=OFF
shopt -s nullglob
for f in "$root"/build-fuzz/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  corpus="$root/build-fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds="$root/fuzz/seeds/${name#fuzz_}"
  [ -d "$seeds" ] || seeds=""
  echo "fuzzing $name for ${secs}s"
  "$f" -max_total_time="$secs" -rss_limit_mb=2048 -print_final_stats=0 "$corpus" $seeds 2>"$root/build-fuzz/$name.log" \
    || { tail -50 "$root/build-fuzz/$name.log"; exit 1; }
done
