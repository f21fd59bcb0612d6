#!/usr/bin/env bash
# Copies the fonts the app reads into data/fonts/ from Debian's font packages
# (fonts-comfortaa, fonts-noto-core, fonts-noto-cjk) and subsets the Simplified
# Chinese face with hb-subset (libharfbuzz-bin): the full collection is 19 MB.
#
#   tools/fonts.sh            Chinese characters from tools/cjk_chars.txt, text/*.txt
#                             and text/*.cpp (the text table's sources)
#   tools/fonts.sh FILE...    Chinese characters from tools/cjk_chars.txt and the FILEs
#
# Only the Han characters and the CJK and full-width punctuation of those UTF-8 files
# go into the subset. A character missing from it shows as a blank box (.notdef), so
# every text the app renders in Chinese must be in one of the files.
# Idempotent: a file is rewritten only when its source or the character set changed.
set -euo pipefail
cd "$(dirname "$0")/.."

OUT=data/fonts
TRUETYPE=/usr/share/fonts/truetype
CJK=/usr/share/fonts/opentype/noto
CJK_FACE=2  # Simplified Chinese in NotoSansCJK-*.ttc (0 JP, 1 KR, 2 SC, 3 TC, 4 HK)

mkdir -p "$OUT"

copy() {  # copy <source> <name in data/fonts>
  if [ ! -f "$1" ]; then
    echo "fonts.sh: missing $1 (run tools/install-deps.sh)" >&2
    exit 1
  fi
  cmp -s "$1" "$OUT/$2" || cp "$1" "$OUT/$2"
}

# The game font and the parental gate's digits.
copy "$TRUETYPE/comfortaa/Comfortaa-Regular.ttf" Comfortaa-Regular.ttf
copy "$TRUETYPE/comfortaa/Comfortaa-Bold.ttf" Comfortaa-Bold.ttf
# The text-to-sprite renderer, one regular and one bold face per script.
for f in NotoSans NotoSansArabic NotoSansDevanagari NotoSansThai; do
  copy "$TRUETYPE/noto/$f-Regular.ttf" "$f-Regular.ttf"
  copy "$TRUETYPE/noto/$f-Bold.ttf" "$f-Bold.ttf"
done
copy /usr/share/doc/fonts-comfortaa/copyright LICENSE-Comfortaa.txt
copy /usr/share/doc/fonts-noto-core/copyright LICENSE-Noto.txt

# Chinese: the set of characters, one string, sorted and without repeats.
inputs=(tools/cjk_chars.txt)
if [ $# -gt 0 ]; then
  inputs+=("$@")
else
  shopt -s nullglob
  inputs+=(text/*.txt text/*.cpp)
  shopt -u nullglob
fi
chars=$(cat "${inputs[@]}" |
  LC_ALL=C.UTF-8 grep -oP '[\p{Han}\x{3000}-\x{303F}\x{FF00}-\x{FFEF}\x{2018}\x{2019}\x{201C}\x{201D}\x{2026}\x{00B7}]' |
  LC_ALL=C sort -u | tr -d '\n' || true)

subset() {  # subset <Regular|Bold>
  local src="$CJK/NotoSansCJK-$1.ttc" dst="$OUT/NotoSansSC-$1.otf" stamp="$OUT/.NotoSansSC-$1.chars"
  if [ ! -f "$src" ]; then
    echo "fonts.sh: missing $src (run tools/install-deps.sh)" >&2
    exit 1
  fi
  # The stamp holds the character set the subset was made from.
  if [ -f "$dst" ] && [ -f "$stamp" ] && [ "$dst" -nt "$src" ] && [ "$(cat "$stamp")" = "$chars" ]; then
    return
  fi
  local tmp
  tmp=$(mktemp)
  printf '%s' "$chars" >"$tmp"
  hb-subset --font-file="$src" --face-index=$CJK_FACE --text-file="$tmp" --output-file="$dst.part"
  rm -f "$tmp"
  mv "$dst.part" "$dst"
  printf '%s' "$chars" >"$stamp"
}
subset Regular
subset Bold
