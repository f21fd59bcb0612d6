#!/usr/bin/env bash
# Seed corpora for the fuzz targets, from the game's generated files:
#   make_corpora.sh DATA_DIR OUT_DIR
# corpus_skeleton: each skeleton's atlas, a NUL byte, its JSON (fuzz_skeleton's
# two-part form), and each JSON alone; corpus_png: a few small PNGs; corpus_ogg: the
# sound effects and a few voices, each after a mode byte of 0 (as is) or 1 (checksums
# put right). Inputs that once failed (fuzz/regressions/<target>/) join their corpus.
set -euo pipefail
data=$1
out=$2
mkdir -p "$out/corpus_skeleton" "$out/corpus_png" "$out/corpus_ogg"

for json in "$data"/game_misc/race/*.json "$data"/builtin/*.json; do
  [ -f "$json" ] || continue
  name=$(basename "$json" .json)
  atlas="${json%.json}.atlas"
  cp "$json" "$out/corpus_skeleton/$name.json"
  if [ -f "$atlas" ]; then
    { cat "$atlas"; printf '\0'; cat "$json"; } >"$out/corpus_skeleton/$name.pair"
  fi
done

# The small ones: the fuzzer mutates faster on short inputs.
find "$data" -name '*.png' -size -8k | sort | head -n 24 | while read -r png; do
  cp "$png" "$out/corpus_png/$(echo "${png#"$data"/}" | tr / _)"
done

find "$data/audio" -name '*.ogg' -size -24k | sort | head -n 12 | while read -r ogg; do
  base=$(echo "${ogg#"$data"/}" | tr / _)
  { printf '\0'; cat "$ogg"; } >"$out/corpus_ogg/plain_$base"
  { printf '\1'; cat "$ogg"; } >"$out/corpus_ogg/fixed_$base"
done

here=$(dirname "$0")
for t in skeleton png ogg; do
  if [ -d "$here/regressions/$t" ]; then cp "$here/regressions/$t"/* "$out/corpus_$t/"; fi
done
