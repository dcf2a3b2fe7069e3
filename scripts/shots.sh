#!/usr/bin/env bash
# Screenshots of the real program at 1920x1080 and 960x540, for looking at screens by eye:
#   shots.sh <bin-folder> <out-folder> [seconds] [input-script]
# Each size runs headless in a folder of its own beside a copy of the program (so the marker file
# that asks for the 1920x1080 developer mode never reaches the build's bin folder), with a fresh
# user folder, for the given seconds (default 15); then it is ended through its orderly quit.
# The shots land in <out-folder>/1920x1080/ and <out-folder>/960x540/ (EG_SHOT_SIZES="960x540" for one).
# EG_SHOT_MARKERS="Cheats.txt ..." puts those marker files beside the program copy.
set -euo pipefail
bin=$(cd "$1" && pwd); out=$(mkdir -p "$2" && cd "$2" && pwd); secs=${3:-15}; script=${4:-}
[ -n "$script" ] && script=$(cd "$(dirname "$script")" && pwd)/$(basename "$script")
work=$(mktemp -d /tmp/eg-shots-XXXXXX)
trap 'rm -rf "$work"' EXIT
for size in ${EG_SHOT_SIZES:-1920x1080 960x540}; do
  run="$work/$size"
  mkdir -p "$run/home" "$out/$size"
  cp "$bin/ember-glass" "$run/"
  ln -s "$bin/DataFolder" "$run/DataFolder"
  [ "$size" = 1920x1080 ] && touch "$run/Developer.txt"
  for marker in ${EG_SHOT_MARKERS:-}; do touch "$run/$(basename "$marker")"; done
  ( cd "$run" && env -u EG_TEST HOME="$run/home" XDG_CONFIG_HOME="$run/home/.config" \
      XDG_CACHE_HOME="$run/home/.cache" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
      EG_SHOTS="$out/$size" ${script:+EG_INPUT_SCRIPT="$script"} \
      timeout -s TERM -k 10 "$secs" ./ember-glass ) || [ $? = 124 ]
  echo "$size: $(ls "$out/$size" | tr '\n' ' ')"
done
