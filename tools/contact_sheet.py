#!/usr/bin/env python3
"""contact_sheet.py: draws every picture of assets/manifest.json onto contact sheets,
so that the art can be looked at in one go:

  build/contact_sheet.png         everything, one labelled cell per picture
  build/contact_sheet_<group>.png the same per group: race, shell, builtin, skeletons
  build/race_mockup.png           a race scene put together from the race art the way
                                  the game lays it out (sky, clouds, hills, strips,
                                  road with grass, car, robber, props, HUD)
  build/menu_mockup.png           the menu: background skeleton, race and parental
                                  buttons, level badge
  build/previews/<skeleton>.png   the setup pose and frames of every animation

A missing picture shows as a red cell. The sheets are SVG files of <image> elements
rendered by rsvg-convert. Usage: contact_sheet.py [--no-previews]
Depends on: rsvg-convert; tools/pngio.py, tools/skeleton_build.py.
"""
import html
import json
import math
import os
import random
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import pngio  # noqa: E402
import skeleton_build as sb  # noqa: E402

DATA = os.path.join(ROOT, "data")
BUILD = os.path.join(ROOT, "build")
CELL_W, CELL_H, LABEL = 250, 190, 30


def rel(path):
    return os.path.relpath(path, ROOT)


def render(svg_text, out_png):
    # The SVG lies at the repository's root so that it may load data/ and build/.
    tmp = os.path.join(ROOT, f".sheet-{os.getpid()}.svg")
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(svg_text)
    try:
        r = subprocess.run(["rsvg-convert", "-u", tmp, "-o", out_png], capture_output=True, text=True)
        if r.returncode != 0:
            raise SystemExit(f"contact_sheet: rsvg-convert failed: {r.stderr}")
    finally:
        os.remove(tmp)


def load_skeletons():
    skels = {}
    sdir = os.path.join(ROOT, "assets", "skeletons")
    for fn in sorted(os.listdir(sdir)):
        if fn.endswith(".json"):
            try:
                s = sb.Skeleton(os.path.join(sdir, fn))
                s.render_parts(8)
                skels[s.output] = s
            except sb.DescError as e:
                print(f"contact_sheet: {fn}: {e}", file=sys.stderr)
    return skels


def skeleton_svg(skel, x, y, scale=1.0, anim=None, t=0.0, skin="default", flip=False):
    """Elements drawing a skeleton pose with its origin at (x, y), y down."""
    sx = -scale if flip else scale
    body = sb.pose_svg(skel, anim, t, skin, 0, 0)
    # pose_svg refers to part PNGs by base name; point them at the cache.
    body = body.replace('href="', 'href="' + rel(sb.PART_CACHE) + "/")
    return f'<g transform="translate({x:.1f} {y:.1f}) scale({sx} {scale})">{body}</g>'


def checker(x, y, w, h):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="url(#chk)"/>')


DEFS = ('<defs><pattern id="chk" width="16" height="16" patternUnits="userSpaceOnUse">'
        '<rect width="16" height="16" fill="#f4f6fa"/><rect width="8" height="8" fill="#e3e8ef"/>'
        '<rect x="8" y="8" width="8" height="8" fill="#e3e8ef"/></pattern></defs>')


def cells_sheet(items, out_png, title):
    cols = 8
    rows = max(1, math.ceil(len(items) / cols))
    W, H = cols * CELL_W, 50 + rows * (CELL_H + LABEL)
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}">', DEFS,
             f'<rect width="{W}" height="{H}" fill="#ffffff"/>',
             f'<text x="12" y="34" font-family="Noto Sans" font-size="26" font-weight="bold">'
             f'{html.escape(title)}</text>']
    for i, (label, kind, payload) in enumerate(items):
        cx, cy = (i % cols) * CELL_W, 50 + (i // cols) * (CELL_H + LABEL)
        parts.append(checker(cx + 4, cy + 4, CELL_W - 8, CELL_H - 8))
        if kind == "missing":
            parts.append(f'<rect x="{cx + 4}" y="{cy + 4}" width="{CELL_W - 8}" height="{CELL_H - 8}" '
                         f'fill="#ff4040" opacity="0.8"/>')
            size = "MISSING"
        elif kind == "png":
            w, h = pngio.size(payload)
            k = min((CELL_W - 16) / w, (CELL_H - 16) / h, 3.0)
            dw, dh = w * k, h * k
            parts.append(f'<image href="{html.escape(rel(payload))}" x="{cx + (CELL_W - dw) / 2:.1f}" '
                         f'y="{cy + (CELL_H - dh) / 2:.1f}" width="{dw:.1f}" height="{dh:.1f}"/>')
            size = f"{w}x{h}" + ("" if abs(k - 1) < 1e-6 else f" @{k:.2f}")
        else:  # skeleton setup pose (or the first pose of its first animation)
            skel, skin = payload
            anim = next(iter(skel.animations), None)
            x0, y0, x1, y1 = skel.bounds(anim, 0.0)
            for a in skel.animations:
                bx0, by0, bx1, by1 = skel.bounds(a, skel.duration(a) * 0.5)
                x0, y0, x1, y1 = min(x0, bx0), min(y0, by0), max(x1, bx1), max(y1, by1)
            w, h = max(1, x1 - x0), max(1, y1 - y0)
            k = min((CELL_W - 16) / w, (CELL_H - 16) / h, 2.0)
            ox = cx + (CELL_W - w * k) / 2 - x0 * k
            oy = cy + (CELL_H - h * k) / 2 + y1 * k
            t = skel.duration(anim) * 0.5 if anim else 0
            parts.append(skeleton_svg(skel, ox, oy, k, anim, t, skin))
            size = f"{anim or 'setup'} @{k:.2f}"
        parts.append(f'<text x="{cx + 6}" y="{cy + CELL_H + 12}" font-family="Noto Sans" font-size="11">'
                     f'{html.escape(label[-40:])}</text>')
        parts.append(f'<text x="{cx + 6}" y="{cy + CELL_H + 25}" font-family="Noto Sans" font-size="10" '
                     f'fill="#778">{html.escape(size)}</text>')
    parts.append("</svg>")
    render("".join(parts), out_png)


def group_of(a):
    p = a.get("path") or a["frames"][0]
    if a["kind"] == "skeleton":
        return "skeletons"
    if p.startswith("builtin/"):
        return "builtin"
    if p.startswith("game_misc/race/"):
        return "race"
    return "shell"


def sheet_items(manifest, skels):
    groups = {"race": [], "shell": [], "builtin": [], "skeletons": []}
    for a in manifest["assets"]:
        g = group_of(a) if a["kind"] in ("png", "builtin-sprite", "skeleton") else None
        if g is None:
            continue
        if a["kind"] == "skeleton":
            skel = skels.get(a["path"])
            if skel is None:
                groups[g].append((a["path"], "missing", None))
                continue
            for skin in (a.get("skins") or ["default"]):
                groups[g].append((a["path"] + ("" if skin == "default" else " " + skin), "skel", (skel, skin)))
            continue
        for p in ([a["path"]] if a["kind"] == "png" else a["frames"]):
            full = os.path.join(DATA, p)
            groups[g].append((p, "png" if os.path.isfile(full) else "missing", full))
    return groups


# ----------------------------------------------------------------------------- mock-ups

def img(path, x, y, w=None, h=None, extra=""):
    full = os.path.join(DATA, path)
    if not os.path.isfile(full):
        return ""
    iw, ih = pngio.size(full)
    w = iw if w is None else w
    h = ih if h is None else h
    return (f'<image href="{html.escape(rel(full))}" x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" '
            f'height="{h:.1f}" {extra}/>')


def img_centred(path, x, y, scale=1.0, rot=0.0, flip=False):
    full = os.path.join(DATA, path)
    if not os.path.isfile(full):
        return ""
    iw, ih = pngio.size(full)
    sx = -scale if flip else scale
    return (f'<g transform="translate({x:.1f} {y:.1f}) rotate({-rot:.1f}) scale({sx} {scale})">'
            f'<image href="{html.escape(rel(full))}" x="{-iw / 2}" y="{-ih / 2}" width="{iw}" height="{ih}"/></g>')


def race_mockup(skels, out_png):
    W, H = 1024, 576
    rnd = random.Random(7)
    R = "game_misc/race/"
    p = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}">']
    p.append(img("game_misc/background/spr_default_background.png", (W - 1440) / 2, (H - 800) / 2))
    for i in range(6):
        for _ in range(2):
            p.append(img_centred(f"builtin/spr_cloud_{rnd.randint(1, 5)}.png", rnd.randint(0, W),
                                 rnd.randint(40, 170), 1 - i / 10))
    # hills: three rows of three, each followed by its strip (cam_y offset like the start)
    slots = [((400, -52), "bush", 2 / 3), ((695, -42), "bush", 2 / 3), ((544, -192), "big", 1),
             ((352, -96), "any", .5), ((800, -128), "big", .5), ((860, 70), "bush", 2 / 3),
             ((160, 0), "any", 1), ((992, -32), "big", .5), ((370, 110), "bush", 2 / 3),
             ((480, 96), "any", .5), ((256, 224), "small", 1), ((800, 160), "any", .5),
             ((1152, 224), "small", .5)]
    cand = {"bush": ["bush_1", "bush_2", "bush_3"],
            "big": ["house_0", "house_1", "house_3", "house_4", "house_5", "tree_1"],
            "any": [f"house_{i}" for i in range(8)] + ["house_10", "tree_1", "tree_2"],
            "small": ["tree_2", "lavka", "flower", "house_6", "house_7", "house_9", "house_11"]}
    rows = [(100, (0.3, 0.4), (-100, 150)), (135, (0.5, 0.7), (-100, 150)), (255, (0.9, 1.0), (-200, 300))]
    e = 20 * 0.7
    for j, (by, (s0, s1), (r0, r1)) in enumerate(rows):
        for i in range(3):
            x = -500 + 700 * i + rnd.randint(r0, r1) + 380
            y = by + e
            s = rnd.uniform(s0, s1)
            hill = f"hill_{rnd.randint(1, 2)}"
            p.append(f'<g transform="translate({x} {y}) scale({s})">' + img(R + f"bg/{hill}.png", 0, 0))
            for (ox, oy), kind, chance in slots:
                if rnd.random() < chance:
                    name = rnd.choice(cand[kind])
                    p.append(img(R + f"bg/{name}.png", ox, oy))
            p.append("</g>")
        lw = 1024
        for c in range(3):
            sx = -300 + 200 * j + c * lw
            p.append(img(R + "bg/hill_loop.png", sx, 130 + 200 * j + e))
            p.append(img(R + "bg/hill_flower_1.png", sx + 64, 130 + 200 * j + e + 64))
            p.append(img(R + "bg/hill_flower_2.png", sx + 160, 130 + 200 * j + e + 64))
    # road: pieces of two columns each, the texture sheared along the slope
    heights = [372, 372, 372, 370, 360, 345, 335, 332, 334, 340, 352, 362, 366]
    road, grass = os.path.join(DATA, R + "road.png"), os.path.join(DATA, "builtin/spr_k37_grass.png")
    for k in range(6):
        x0 = k * 192 - 40
        for half in range(2):
            ya, yb = heights[2 * k + half], heights[2 * k + half + 1]
            ang = math.degrees(math.atan2(yb - ya, 96))
            clip = f"c{k}{half}"
            p.append(f'<clipPath id="{clip}"><rect x="{96 * half}" y="-10" width="96" height="400"/></clipPath>')
            p.append(f'<g transform="translate({x0 + 96 * half} {ya}) skewY({ang:.2f}) translate({-96 * half} 0)">'
                     f'<image href="{rel(road)}" width="192" height="320" clip-path="url(#{clip})"/>'
                     f'<image href="{rel(grass)}" y="36" width="192" height="44" clip-path="url(#{clip})"/></g>')
    # actors
    if R + "police.json" in skels:
        p.append(skeleton_svg(skels[R + "police.json"], 260, 372 + 30, 1.2, "idle", 0.1))
        for wx in (-72, 72):
            p.append(img_centred(R + "police_wheel.png", 260 + wx, 372 + 30 - 6, 0.26))
    if R + "robber.json" in skels:
        sk = skels[R + "robber.json"]
        p.append(skeleton_svg(sk, 610, 338 + 60, 1, "run", 0.1, "robber_2"))
        p.append(skeleton_svg(sk, 860, 336 + 60, 1, "samokat_ride", 0.2, "robber_3"))
    p.append(img_centred(R + "props/conus.png", 470, 352 - 10, 1.2))
    p.append(img_centred(R + "props/box.png", 740, 305, 1.2))
    p.append(img_centred(R + "progress/flash.png", 420, 200))
    p.append(img_centred(R + "progress/repair_btn.png", 260, 250))
    p.append(img_centred(R + "progress/circle.png", 260, 250))
    # HUD
    p.append(img(R + "progress/progress_bg.png", 60, 40, 271, 46))
    p.append(img(R + "progress/progress_line.png", 60, 40, 271 * 0.6, 46))
    p.append(img_centred(R + "progress/progress_icon.png", 50, 63))
    p.append(img_centred("builtin/spr_btnPause.png", W - 42, 42))
    p.append("</svg>")
    render("".join(p), out_png)


def menu_mockup(skels, out_png):
    W, H = 1024, 576
    p = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}">',
         '<rect width="1024" height="576" fill="#000"/>']
    sk = skels.get("game_misc/background/spr_new_menu_bg.json")
    if sk:
        p.append(skeleton_svg(sk, 512, 288, 1, "idle", 3.0))
    p.append(img_centred("builtin/spr_btnRace.png", 512, 288, 0.8))
    p.append(img_centred("builtin/spr_btnParental.png", 42, 42))
    p.append(f'<g opacity="1">{img_centred("builtin/spr_progress_menu.png", 150, 250, 0.55)}</g>')
    p.append(img_centred("builtin/spr_progress_menu_star.png", 150, 242, 0.55))
    p.append("</svg>")
    render("".join(p), out_png)


def main():
    with open(os.path.join(ROOT, "assets", "manifest.json"), encoding="utf-8") as f:
        manifest = json.load(f)
    os.makedirs(BUILD, exist_ok=True)
    skels = load_skeletons()
    if "--no-previews" not in sys.argv:
        os.makedirs(os.path.join(BUILD, "previews"), exist_ok=True)
        for s in skels.values():
            sb.preview(s, os.path.join(BUILD, "previews", s.name + ".png"))
    groups = sheet_items(manifest, skels)
    everything = []
    for g, items in groups.items():
        cells_sheet(items, os.path.join(BUILD, f"contact_sheet_{g}.png"), f"{g} ({len(items)})")
        everything += items
    cells_sheet(everything, os.path.join(BUILD, "contact_sheet.png"), f"all art ({len(everything)})")
    race_mockup(skels, os.path.join(BUILD, "race_mockup.png"))
    menu_mockup(skels, os.path.join(BUILD, "menu_mockup.png"))
    missing = sum(1 for items in groups.values() for it in items if it[1] == "missing")
    print(f"contact sheets in build/ ({len(everything)} pictures, {missing} missing)")


if __name__ == "__main__":
    main()
