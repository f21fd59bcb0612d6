#!/bin/bash
# love_compare.sh: the drawn race frame in a busy chase against the same frames
# written for LÖVE 11.4, side by side in one run.
#
# love_frame_dump plays race_bench's chase (same seed, taps and frames) and writes
# five frames spread over each of race_bench's two drawn blocks (from the race's
# start, and after `grow` frames) with their source images; bench/love draws them
# with LÖVE. First both renditions of every dumped frame are written and compared
# pixel by pixel (bench/love_png_diff.py; look at the pictures too). Then, `rounds`
# times in turn, race_bench's drawn measurement (its "drawn ...: median frame ... ms", each
# frame finished with glFinish, draw calls from the runtime's counter) and the LÖVE
# replay (each frame finished with glFinish, draw calls from love.graphics.getStats),
# under the same conditions (the same display driver, LP_NUM_THREADS=4, 1024 x 576).
# It prints the medians of each, start and late, and the ratio ours / LÖVE against
# the budget of 0.6. The dump's lines give each written frame's screens blended, to
# set beside race_bench's average for its block (the frames should be typical).
# The replay builds each frame anew as a LÖVE game draws it (quads drawn from numbers,
# animated meshes refilled); each round also times it --retained (every draw built
# once at load, the frame only issuing them) and LÖVE's two variants (bench/love/main.lua:
# --pages, the images in shared pages as ours; --canvas, the frame through a canvas
# as ours goes through its application surface), against the plain replay of the
# same round.
# LÖVE takes a desktop GL context; LOVE_GRAPHICS_USE_OPENGLES=1 gives it GL ES as ours.
# Needs LÖVE 11.4 (Debian 12: apt-get install -y love) and a bench build
# (-DPC_BENCH=ON, the default). SDL_VIDEODRIVER defaults to offscreen; with Xvfb, run
# it under xvfb-run with SDL_VIDEODRIVER=x11.
# Usage: bench/love_compare.sh [build folder [rounds [work folder]]]
#        (defaults build, 5, /tmp/pc-love-compare); run from the repository's top.
set -euo pipefail
build=${1:-build}
rounds=${2:-5}
work=${3:-/tmp/pc-love-compare}
grow=10800
measure=600
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=dummy LP_NUM_THREADS=4
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work/dump" "$work/shots"

"$build/bench/love_frame_dump" "$work/dump" $grow $measure 5 > "$work/dump.log" 2>&1
grep '^frame ' "$work/dump.log"
love "$here/love" "$work/dump" 1 1 "$work/shots" > "$work/shots.log" 2>&1
grep "^love [a-z]* *a frame" "$work/shots.log"
echo "pictures (ours: $work/dump/ours_<n>.png, LÖVE: $work/shots/love_<n>.png):"
python3 "$here/love_png_diff.py" "$work/dump" "$work/shots"

for r in $(seq 1 "$rounds"); do
  "$build/bench/race_bench" $grow $measure $((grow + 2 * measure)) > "$work/ours_$r.log" 2>&1
  love "$here/love" "$work/dump" $measure 60 > "$work/love_$r.log" 2>&1
  love "$here/love" "$work/dump" $measure 60 --retained > "$work/retained_$r.log" 2>&1
  love "$here/love" "$work/dump" $measure 60 --pages > "$work/pages_$r.log" 2>&1
  love "$here/love" "$work/dump" $measure 60 --canvas > "$work/canvas_$r.log" 2>&1
  line="round $r: ours $(grep -o 'drawn[^:]*: median frame [0-9.]* ms' "$work/ours_$r.log" | grep -o '[0-9.]* ms' | paste -sd' ')"
  for v in love retained pages canvas; do
    line+=" | $v $(grep -o '^love [a-z]* .*: [0-9.]* ms' "$work/${v}_$r.log" | grep -o '[0-9.]* ms' | paste -sd' ')"
  done
  echo "$line"
done

python3 - "$work" "$rounds" <<'PY'
import re, statistics, sys
work, rounds = sys.argv[1], int(sys.argv[2])
def table():
    return {"start": [], "late": []}
ours, ours_calls = table(), table()
replays = {v: (table(), table()) for v in ("love", "retained", "pages", "canvas")}  # ms, draw calls
for r in range(1, rounds + 1):
    text = open("%s/ours_%d.log" % (work, r)).read()
    found = re.findall(r"drawn[^:\n]*: median frame ([0-9.]+) ms.*?draw calls ([0-9.]+)", text)
    for group, (ms, calls) in zip(("start", "late"), found):
        ours[group].append(float(ms)); ours_calls[group].append(float(calls))
    for v, (ms_t, calls_t) in replays.items():
        for group, ms, calls in re.findall(r"^love (\w+) +\d+ frames: ([0-9.]+) ms.*?draw calls ([0-9.]+)",
                                            open("%s/%s_%d.log" % (work, v, r)).read(), re.M):
            ms_t[group].append(float(ms)); calls_t[group].append(float(calls))
love, love_calls = replays["love"]
for g in ("start", "late"):
    if not ours[g] or len(ours[g]) != len(love[g]):
        print("%s: missing figures (see %s)" % (g, work)); continue
    o, l = statistics.median(ours[g]), statistics.median(love[g])
    # Each round's two figures were taken one after the other: their ratio, then the median.
    paired = statistics.median(a / b for a, b in zip(ours[g], love[g]))
    print("%-5s ours %.3f ms (%d rounds, %.3f..%.3f), draw calls %.1f | LÖVE built each frame %.3f ms (%.3f..%.3f), draw calls %.1f"
          % (g, o, len(ours[g]), min(ours[g]), max(ours[g]), statistics.median(ours_calls[g]), l, min(love[g]),
             max(love[g]), statistics.median(love_calls[g])))
    print("%-5s ours / LÖVE: %.2f from the medians, %.2f the median of the rounds' ratios (budget 0.6: %s)"
          % (g, o / l, paired, "met" if paired <= 0.6 else "not met"))
    ms_t, calls_t = replays["retained"]
    if len(ms_t[g]) == len(love[g]):
        print("%-5s LÖVE retained (built once): %.3f ms, draw calls %.1f; ours / it %.2f, it / LÖVE %.2f (medians of the rounds)"
              % (g, statistics.median(ms_t[g]), statistics.median(calls_t[g]),
                 statistics.median(a / b for a, b in zip(ours[g], ms_t[g])),
                 statistics.median(a / b for a, b in zip(ms_t[g], love[g]))))
    for v, what in (("pages", "its images in shared pages"), ("canvas", "through a canvas")):
        ms_t, calls_t = replays[v]
        if len(ms_t[g]) == len(love[g]):
            print("%-5s LÖVE %s: %.3f ms, draw calls %.1f; against plain LÖVE %.2f (median of the rounds)"
                  % (g, what, statistics.median(ms_t[g]), statistics.median(calls_t[g]),
                     statistics.median(a / b for a, b in zip(ms_t[g], love[g]))))
PY
