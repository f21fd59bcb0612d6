#!/usr/bin/env bash
# voices.sh: speaks every line of assets/voices/lines.json with espeak-ng.
#
# English (the built-in language) goes to data/audio/voice/<voice path>.ogg; every
# other language to packs/<code>/<last name part of the path>.ogg, the voice pack
# that the desk asset-pack service serves, with its index packs/<code>/pack.json
# (tools/pack_index.py). Chinese is spoken from its pinyin with
# tone numbers (voice cmn-latn-pinyin). Output: Ogg Vorbis, mono, 44.1 kHz,
# normalised to -1 dBFS.
# A line is spoken again only when its text or voice settings changed (stamps in
# build/voice_stamps/) or its file is missing.
#
# Usage: voices.sh [--all] [--jobs N]
# Depends on: espeak-ng, sox, oggenc, python3.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"

if [ "${1:-}" = "--one" ]; then  # --one VOICE SPEED PITCH TEXT DST STAMP STAMPTEXT
  voice=$2 speed=$3 pitch=$4 text=$5 dst=$6 stamp=$7 stamptext=$8
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  espeak-ng -v "$voice" -s "$speed" -p "$pitch" -w "$work/raw.wav" -- "$text"
  # A short lead-in and tail keep the first and last sounds from being clipped.
  sox -V1 "$work/raw.wav" -r 44100 -b 16 -c 1 "$work/norm.wav" pad 0.05 0.15 norm -1
  mkdir -p "$(dirname "$dst")" "$(dirname "$stamp")"
  oggenc -Q -q 3 "$work/norm.wav" -o "$dst.tmp"
  mv "$dst.tmp" "$dst"
  printf '%s' "$stamptext" >"$stamp"
  exit
fi

all=0
jobs=$(nproc)
while [ $# -gt 0 ]; do
  case "$1" in
    --all) all=1 ;;
    --jobs) jobs=$2; shift ;;
    *) echo "usage: voices.sh [--all] [--jobs N]" >&2; exit 2 ;;
  esac
  shift
done

list=$(mktemp)
trap 'rm -f "$list"' EXIT
ALL=$all ROOT="$ROOT" python3 - "$list" <<'EOF'
import json, os, sys
root, everything = os.environ["ROOT"], os.environ["ALL"] == "1"
with open(os.path.join(root, "assets/voices/lines.json"), encoding="utf-8") as f:
    doc = json.load(f)
voices, lines = doc["voices"], doc["lines"]
with open(os.path.join(root, "assets/manifest.json"), encoding="utf-8") as f:
    wanted = [a["voice"] for a in json.load(f)["assets"] if a["kind"] == "voice"]
missing = [v for v in wanted if v not in lines]
if missing:
    sys.exit("voices.sh: lines.json has no line for " + ", ".join(missing))
names = [p.rsplit("/", 1)[-1] for p in lines]
clash = sorted({n for n in names if names.count(n) > 1})
if clash:
    sys.exit("voices.sh: two voice paths end in the same pack file name: " + ", ".join(clash))
out = []
for path, by_lang in lines.items():
    for code, setting in voices.items():
        text = by_lang.get(code)
        if not text:
            sys.exit(f"voices.sh: line {path} has no text in {code}")
        if code == "en":
            dst = os.path.join(root, "data/audio/voice", path + ".ogg")
        else:
            dst = os.path.join(root, "packs", code, path.rsplit("/", 1)[-1] + ".ogg")
        stamp = os.path.join(root, "build/voice_stamps", code, path + ".txt")
        args = [setting["voice"], str(setting.get("speed", 145)), str(setting.get("pitch", 55)), text]
        stamptext = "\t".join(args)
        old = open(stamp, encoding="utf-8").read() if os.path.exists(stamp) else None
        if everything or old != stamptext or not os.path.exists(dst):
            out += args + [dst, stamp, stamptext]
with open(sys.argv[1], "wb") as f:
    for a in out:
        f.write(a.encode("utf-8") + b"\0")
EOF

if [ -s "$list" ]; then
  count=$(($(tr -cd '\0' <"$list" | wc -c) / 7))
  echo "voices: $count to speak"
  xargs -0 -n 7 -P "$jobs" bash "$0" --one <"$list"
fi

# Each pack's index of files, sizes and hashes, which the asset-pack service fetches by.
python3 "$ROOT/tools/pack_index.py" "$ROOT/packs"
