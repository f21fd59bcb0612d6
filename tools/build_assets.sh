#!/usr/bin/env bash
# build_assets.sh: turns the asset sources in assets/ into the files the game loads.
#
#   assets/art/<path>.svg          -> data/<path>.png (rsvg-convert at the SVG's own
#                                     size, which is its size in room units)
#   assets/skeletons/<name>.json   -> the Spine JSON, .atlas and atlas page named by
#                                     its "output" (tools/skeleton_build.py)
#   assets/curves/<name>.json      -> the animation curve named by its "output"
#                                     (tools/curve_build.py)
#   assets/sounds/                 -> data/audio/snd/ (tools/sounds.sh)
#   assets/voices/lines.json       -> data/audio/voice/ (English) and packs/<code>/
#                                     (the other 16 languages, each with its index
#                                     pack.json) (tools/voices.sh, tools/pack_index.py)
#   fonts                          -> data/fonts/ (tools/fonts.sh, when present)
# Only outputs older than their sources are made again; jobs run in parallel.
# Exits non-zero when anything fails.
#
# Usage: build_assets.sh [--all] [--jobs N] [--check]
#   --all    rebuild everything     --check  also run tools/check_assets.py
# Depends on: rsvg-convert, sox, oggenc, espeak-ng, python3.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
cd "$ROOT"

all=()
check=0
jobs=$(nproc)
while [ $# -gt 0 ]; do
  case "$1" in
    --all) all=(--all) ;;
    --jobs) jobs=$2; shift ;;
    --check) check=1 ;;
    *) echo "usage: build_assets.sh [--all] [--jobs N] [--check]" >&2; exit 2 ;;
  esac
  shift
done

start=$(date +%s)
for tool in rsvg-convert sox oggenc espeak-ng python3; do
  command -v "$tool" >/dev/null || { echo "build_assets.sh: $tool is missing (run tools/install-deps.sh)" >&2; exit 1; }
done

# Sounds and voices run in the background while the pictures are made.
mkdir -p build
logs=build/assets-log
mkdir -p "$logs"
bash tools/sounds.sh "${all[@]}" --jobs "$jobs" >"$logs/sounds.txt" 2>&1 &
sounds_pid=$!
bash tools/voices.sh "${all[@]}" --jobs "$jobs" >"$logs/voices.txt" 2>&1 &
voices_pid=$!

failed=0

# Pictures: one rsvg-convert per stale SVG.
images=$(python3 tools/asset_jobs.py images "${all[@]}")
if [ -n "$images" ]; then
  echo "pictures: $(wc -l <<<"$images") to draw"
  # shellcheck disable=SC2016
  xargs -n 2 -P "$jobs" sh -c 'mkdir -p "$(dirname "$2")" && rsvg-convert "$1" -o "$2.tmp" && mv "$2.tmp" "$2" || { echo "failed: $1" >&2; exit 1; }' sh \
    <<<"$images" || failed=1
fi

# Skeletons: one tool run per stale description.
skeletons=$(python3 tools/asset_jobs.py skeletons "${all[@]}")
if [ -n "$skeletons" ]; then
  echo "skeletons: $(wc -l <<<"$skeletons") to build"
  xargs -n 1 -P "$jobs" python3 tools/skeleton_build.py --jobs 2 <<<"$skeletons" || failed=1
fi

# Animation curves: one tool run per stale description.
curves=$(python3 tools/asset_jobs.py curves "${all[@]}")
if [ -n "$curves" ]; then
  echo "curves: $(wc -l <<<"$curves") to build"
  xargs -n 1 -P "$jobs" python3 tools/curve_build.py <<<"$curves" || failed=1
fi

# Fonts belong to the text layer's own script.
if [ -x tools/fonts.sh ] || [ -f tools/fonts.sh ]; then
  bash tools/fonts.sh || failed=1
fi

wait "$sounds_pid" || failed=1
wait "$voices_pid" || failed=1
cat "$logs/sounds.txt" "$logs/voices.txt"

if [ $failed -ne 0 ]; then
  echo "build_assets.sh: some assets failed (see above)" >&2
  exit 1
fi
if [ $check -eq 1 ]; then
  python3 tools/check_assets.py
fi
echo "assets ready ($(($(date +%s) - start)) s)"
