#!/usr/bin/env python3
"""look_sheets.py: puts the pictures of the look tours onto contact sheets.

The tours (tests/look, run with LOOK_SHOTS=<folder>) write <state>.<aspect>.<lang>.png
into one folder. This draws, next to them, one sheet per state and display shape,
sheet_<state>.<aspect>.png, with each language as a labelled cell in the order the
game lists them; a language without its picture shows as a red cell.

Usage: look_sheets.py <folder> [--columns N] [--cell-width PX]
Depends on: rsvg-convert; tools/pngio.py; assets/manifest.json (the pack languages).
"""
import argparse
import html
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import pngio  # noqa: E402

# English first, then the pack languages in the order the game lists them.
with open(os.path.join(os.path.dirname(HERE), "assets", "manifest.json"), encoding="utf-8") as _f:
    LANGS = ["en"] + json.load(_f)["pack_languages"]
ASPECTS = ["16x9", "4x3", "20x9"]
LABEL, GAP = 26, 8


def shots(folder):
    """{(state, aspect): {lang: file name}} of the pictures in `folder`."""
    found = {}
    for fn in sorted(os.listdir(folder)):
        parts = fn.split(".")
        if fn.startswith("sheet_") or len(parts) != 4 or parts[3] != "png":
            continue
        state, aspect, lang = parts[:3]
        found.setdefault((state, aspect), {})[lang] = fn
    return found


def sheet_svg(state, aspect, files, folder, columns, cell_w):
    first = next(iter(files.values()))
    w, h = pngio.size(os.path.join(folder, first))
    cell_h = round(cell_w * h / w)
    langs = LANGS + sorted(set(files) - set(LANGS))
    rows = (len(langs) + columns - 1) // columns
    width = columns * (cell_w + GAP) + GAP
    height = LABEL + 10 + rows * (cell_h + LABEL + GAP) + GAP
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           f'width="{width}" height="{height}">',
           f'<rect width="{width}" height="{height}" fill="#3a3a3a"/>',
           f'<text x="{GAP}" y="{LABEL}" font-family="sans-serif" font-size="22" fill="#ffffff">'
           f'{html.escape(state)} {aspect} ({w}x{h})</text>']
    for i, lang in enumerate(langs):
        x = GAP + (i % columns) * (cell_w + GAP)
        y = LABEL + 10 + (i // columns) * (cell_h + LABEL + GAP)
        out.append(f'<text x="{x}" y="{y + LABEL - 6}" font-family="sans-serif" font-size="20" '
                   f'fill="#ffffff">{lang}</text>')
        if lang in files:
            out.append(f'<image x="{x}" y="{y + LABEL}" width="{cell_w}" height="{cell_h}" '
                       f'preserveAspectRatio="none" xlink:href="{html.escape(files[lang])}"/>')
        else:
            out.append(f'<rect x="{x}" y="{y + LABEL}" width="{cell_w}" height="{cell_h}" fill="#c02020"/>')
    out.append("</svg>")
    return "\n".join(out)


def main():
    ap = argparse.ArgumentParser(description="contact sheets of the look tours' pictures")
    ap.add_argument("folder")
    ap.add_argument("--columns", type=int, default=4)
    ap.add_argument("--cell-width", type=int, default=480)
    a = ap.parse_args()
    found = shots(a.folder)
    if not found:
        raise SystemExit(f"look_sheets: no <state>.<aspect>.<lang>.png in {a.folder}")
    order = {asp: i for i, asp in enumerate(ASPECTS)}
    for (state, aspect) in sorted(found, key=lambda k: (k[0], order.get(k[1], 99), k[1])):
        files = found[(state, aspect)]
        svg = os.path.join(a.folder, f".sheet_{state}.{aspect}.svg")
        png = os.path.join(a.folder, f"sheet_{state}.{aspect}.png")
        with open(svg, "w", encoding="utf-8") as f:
            f.write(sheet_svg(state, aspect, files, a.folder, a.columns, a.cell_width))
        try:
            r = subprocess.run(["rsvg-convert", "-u", os.path.basename(svg), "-o", os.path.basename(png)],
                               cwd=a.folder, capture_output=True, text=True)
            if r.returncode != 0:
                raise SystemExit(f"look_sheets: rsvg-convert failed on {svg}: {r.stderr}")
        finally:
            os.remove(svg)
        missing = [l for l in LANGS if l not in files]
        print(f"{png}" + (f"  (missing: {' '.join(missing)})" if missing else ""))


if __name__ == "__main__":
    main()
