#!/usr/bin/env bash
# Installs what the game needs, builds it optimised (with the benchmarks) and starts it with its
# bundled resources. The tree build/ is the game's own: every option is given each time, so that
# whatever configured it before (the test command uses other trees) does not carry over.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_CXX_FLAGS_RELEASE=-O3 -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=-O3 -DNDEBUG" \
  -DEG_TESTS=OFF -DEG_BENCH=ON -DEG_SANITIZE=OFF -DEG_FUZZ=OFF
exec "$root/build/bin/ember-glass"
