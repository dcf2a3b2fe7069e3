#!/usr/bin/env bash
# Installs what the game needs, builds it and starts it with its bundled resources.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" "$root/build" -DEG_TESTS=OFF -DEG_BENCH=OFF
exec "$root/build/bin/ember-glass"
