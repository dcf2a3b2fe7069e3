#!/usr/bin/env bash
# Screenshots of the whole game played through, for looking at every screen by eye:
#   playthrough-shots.sh <test-bin-folder> <out-folder>
# Runs the play-through test of a test tree (e.g. build-test/bin) at 960x540 and, with the
# developer's mode, at 1920x1080; the shots of each start land in <out>/<size>/first/ and
# <out>/<size>/again/.
set -euo pipefail
bin=$(cd "$1" && pwd); out=$(mkdir -p "$2" && cd "$2" && pwd)
for size in 960x540 1920x1080; do
  markers=""
  [ "$size" = 1920x1080 ] && markers="Developer.txt"
  ( cd "$bin" && EG_PLAYTHROUGH_SHOTS="$out/$size" EG_PLAYTHROUGH_MARKERS="$markers" \
      bash "$bin/../../cmake/test_env.sh" ./game_playthrough_tests ) >/dev/null || echo "$size: the play-through failed"
  echo "$size: $(ls "$out/$size/first" "$out/$size/again" 2>/dev/null | grep -c png) shots"
done
