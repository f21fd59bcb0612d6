#!/usr/bin/env bash
# sounds.sh: synthesises the effects and music of assets/sounds/ into data/audio/snd/.
#
#   assets/sounds/<name>.sh    a recipe: bash run with the helpers below, writing a WAV
#                              to "$OUT" (mostly with sox's synth)
#   assets/sounds/<name>.json  a score: notes that tools/melody.py plays into a WAV
# Each result becomes data/audio/snd/<name>.ogg: Ogg Vorbis, 44.1 kHz, 16 bit before
# encoding, normalised to $LEVEL dBFS (-1 unless the recipe sets LEVEL).
#
# Usage: sounds.sh [--all] [--jobs N]   builds every stale sound, in parallel
#        sounds.sh --one SRC DST        builds one sound
# Depends on: sox, oggenc (vorbis-tools), python3, tools/melody.py.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SRC_DIR="$ROOT/assets/sounds"
OUT_DIR="$ROOT/data/audio/snd"

# --- helpers for recipes -----------------------------------------------------------
R=44100
# syn FILE SECONDS SYNTH-ARGS... [-- EFFECTS...]: one mono sox synth into FILE.
syn() {
  local f=$1 d=$2; shift 2
  local args=() fx=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do args+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  fx=("$@")
  sox -V1 -n -r $R -b 16 -c 1 "$f" synth "$d" "${args[@]}" "${fx[@]}"
}
# mix OUT IN...: adds the inputs together (the longest sets the length).
mix() { local o=$1; shift; if [ $# -eq 1 ]; then cp "$1" "$o"; else sox -V1 -m "$@" "$o"; fi; }
# cat_ OUT IN...: one input after the other.
cat_() { local o=$1; shift; sox -V1 "$@" "$o"; }
# silence FILE SECONDS
silence() { sox -V1 -n -r $R -b 16 -c 1 "$1" trim 0 "$2"; }
# tmp NAME: a scratch file path for this recipe.
tmp() { echo "$WORK/$1.wav"; }
# bell FILE SECONDS FREQ...: struck partials dying away together.
bell() {
  local f=$1 d=$2; shift 2
  local parts=() i=0 g
  for fr in "$@"; do
    g=$(awk "BEGIN{print -3*$i}")
    syn "$WORK/bell$i.wav" "$d" sine "$fr" -- fade l 0.003 "$d" "$d" gain "$g"
    parts+=("$WORK/bell$i.wav"); i=$((i + 1))
  done
  mix "$f" "${parts[@]}"
}
# delay FILE IN SECONDS: IN started later by SECONDS of silence.
delay() { sox -V1 "$2" "$1" pad "$3" 0; }
# stereo_pan FILE IN LEFT RIGHT: a mono sound placed between the speakers.
stereo_pan() { sox -V1 "$2" -c 2 "$1" remix "1v$3" "1v$4"; }

build_one() {  # build_one SRC DST
  local src dst=$2
  src=$(realpath "$1")
  WORK=$(mktemp -d)
  trap 'rm -rf "$WORK"' RETURN
  OUT="$WORK/raw.wav"
  LEVEL=-1
  case "$src" in
    *.sh) ( set -euo pipefail; cd "$WORK"; source "$src" ) ;;
    *.json) python3 "$ROOT/tools/melody.py" "$src" "$OUT" ;;
    *) echo "sounds.sh: unknown source $src" >&2; return 1 ;;
  esac
  [[ "$src" == *.sh ]] && LEVEL=$(sed -n 's/^LEVEL=\(-\?[0-9.]*\).*/\1/p' "$src" | tail -n1)
  LEVEL=${LEVEL:--1}
  [ -s "$OUT" ] || { echo "sounds.sh: $src wrote no sound" >&2; return 1; }
  mkdir -p "$(dirname "$dst")"
  sox -V1 "$OUT" -r $R -b 16 "$WORK/norm.wav" norm "$LEVEL"
  oggenc -Q -q 4 "$WORK/norm.wav" -o "$dst.tmp"
  mv "$dst.tmp" "$dst"
}

if [ "${1:-}" = "--one" ]; then
  build_one "$2" "$3"
  exit
fi

all=0
jobs=$(nproc)
while [ $# -gt 0 ]; do
  case "$1" in
    --all) all=1 ;;
    --jobs) jobs=$2; shift ;;
    *) echo "usage: sounds.sh [--all] [--jobs N] | --one SRC DST" >&2; exit 2 ;;
  esac
  shift
done

tool_time=$(stat -c %Y "$0" "$ROOT/tools/melody.py" | sort -n | tail -n1)
list=$(mktemp)
trap 'rm -f "$list"' EXIT
while IFS= read -r src; do
  rel=${src#"$SRC_DIR"/}
  dst="$OUT_DIR/${rel%.*}.ogg"
  if [ $all -eq 1 ] || [ ! -f "$dst" ] || [ "$dst" -ot "$src" ] || [ "$(stat -c %Y "$dst")" -lt "$tool_time" ]; then
    printf '%s\0%s\0' "$src" "$dst" >>"$list"
  fi
done < <(find "$SRC_DIR" -type f \( -name '*.sh' -o -name '*.json' \) | sort)

if [ -s "$list" ]; then
  count=$(($(tr -cd '\0' <"$list" | wc -c) / 2))
  echo "sounds: $count to build"
  xargs -0 -n 2 -P "$jobs" bash "$0" --one <"$list"
fi
