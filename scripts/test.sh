#!/usr/bin/env bash
# Installs what the build and the tests need, then builds and runs every test twice: a normal build
# (gcc, in build-test/) and one with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer
# (clang, in build-asan/, which also builds the fuzz targets); then runs each fuzz target for a
# bounded time. Each tree is configured with all its options every time, so the play command's
# tree (build/) and this one never share settings. The sanitizer tree copies the resources the
# first tree made (the same sources make the same files) and compiles the test programs' own files
# unoptimised; the engine and the game under test stay optimised as in the first tree.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
jobs=$(nproc 2>/dev/null || echo 2)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Tests gain little from full optimisation or debug information; both cost build time.
quick=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-O1 -DCMAKE_C_FLAGS_RELEASE=-O1 -DEG_TESTS=ON)

bash "$root/scripts/build.sh" "$root/build-test" "${quick[@]}" -DEG_SANITIZE=OFF -DEG_FUZZ=OFF -DEG_BENCH=ON
# A run that finds no tests is a failure, not a pass.
# Some tests wait on the real program or a server more than they work: a few more jobs than cores.
ctest_jobs=$((jobs + 2))
(cd "$root/build-test" && ctest --output-on-failure --no-tests=error -j "$ctest_jobs" | tee "$root/build-test/ctest.log")

CC=clang CXX=clang++ bash "$root/scripts/build.sh" "$root/build-asan" "${quick[@]}" \
  -DEG_SANITIZE=ON -DEG_FUZZ=ON -DEG_BENCH=OFF -DEG_RESOURCES_FROM="$root/build-test" -DEG_TEST_COMPILE_OPTIONS=-O0
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
(cd "$root/build-asan" && ctest --output-on-failure --no-tests=error -j "$ctest_jobs" | tee "$root/build-asan/ctest.log")

bash "$root/scripts/fuzz.sh" "${EG_FUZZ_SECONDS:-60}" "$root/build-asan"

# One closing line for both test runs (the fuzz targets stop the script above when they fail).
total=$(awk '/tests failed out of/ { n += $NF } END { print n + 0 }' "$root/build-test/ctest.log" "$root/build-asan/ctest.log")
echo "tests: $total passed, 0 failed"
