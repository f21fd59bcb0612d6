"""love_png_diff.py: how closely two renditions of the same frames agree.

For each ours_<n>.png in the first folder with a love_<n>.png in the second: the
mean difference a channel (0..255, RGB) and the share of pixels that differ by more
than 8 and more than 32 in some channel. Used by bench/love_compare.sh.
Usage: python3 bench/love_png_diff.py OURS_FOLDER LOVE_FOLDER
"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
import pngio  # noqa: E402


def main(ours_dir, love_dir):
    names = sorted((int(m.group(1)), f) for f in os.listdir(ours_dir) if (m := re.match(r"ours_(\d+)\.png$", f)))
    for n, f in names:
        other = os.path.join(love_dir, "love_%d.png" % n)
        if not os.path.exists(other):
            continue
        w, h, a = pngio.read(os.path.join(ours_dir, f))
        w2, h2, b = pngio.read(other)
        if (w, h) != (w2, h2):
            print("frame %d: sizes differ, %dx%d and %dx%d" % (n, w, h, w2, h2))
            continue
        total = over8 = over32 = 0
        for i in range(0, len(a), 4):
            d = max(abs(a[i] - b[i]), abs(a[i + 1] - b[i + 1]), abs(a[i + 2] - b[i + 2]))
            total += abs(a[i] - b[i]) + abs(a[i + 1] - b[i + 1]) + abs(a[i + 2] - b[i + 2])
            over8 += d > 8
            over32 += d > 32
        px = w * h
        print("frame %5d: mean difference %.2f a channel; pixels off by more than 8: %.2f %%, by more than 32: %.2f %%"
              % (n, total / (3 * px), 100 * over8 / px, 100 * over32 / px))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
