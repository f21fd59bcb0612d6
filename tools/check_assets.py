#!/usr/bin/env python3
"""check_assets.py: checks that every asset of assets/manifest.json was built and is
whole: PNGs have a valid header and image data, skeletons parse and hold the named
animations, skins, bones, slots and attachments with every region on their atlas
page, Ogg files are Vorbis with a length, every voice exists in English and in each
pack language, and fonts are in place with a size. Prints one line per problem;
exits 1 when there is any.

Usage: check_assets.py [--data DIR] [--packs DIR]
Depends on: tools/pngio.py; soxi (sox) for the Ogg lengths.
"""
import argparse
import json
import os
import subprocess
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import pngio  # noqa: E402


def check_png(path):
    w, h = pngio.size(path)
    if w <= 0 or h <= 0:
        return "has no pixels"
    with open(path, "rb") as f:
        data = f.read()
    pos, idat = 8, []
    while pos < len(data):
        n = int.from_bytes(data[pos:pos + 4], "big")
        kind = data[pos + 4:pos + 8]
        if kind == b"IDAT":
            idat.append(data[pos + 8:pos + 8 + n])
        pos += 12 + n
    try:
        raw = zlib.decompress(b"".join(idat))
    except zlib.error as e:
        return f"image data does not decompress: {e}"
    if len(raw) < h * (1 + w):
        return "image data is too short"
    return None


def parse_atlas(path):
    regions, page = {}, None
    with open(path, encoding="utf-8") as f:
        lines = [ln.rstrip("\n") for ln in f]
    i, cur = 0, None
    for ln in lines:
        if not ln.strip():
            continue
        if not ln.startswith(" ") and ":" not in ln:
            if page is None:
                page = {"name": ln}
            else:
                cur = regions.setdefault(ln, {})
            continue
        key, _, val = ln.strip().partition(":")
        vals = [v.strip() for v in val.split(",")]
        if cur is None:
            page[key] = vals
        else:
            cur[key] = vals
    return page, regions


def check_skeleton(a, data):
    problems = []
    path = os.path.join(data, a["path"])
    with open(path, encoding="utf-8") as f:
        sk = json.load(f)
    bones = {b["name"] for b in sk.get("bones", [])}
    slots = {s["name"] for s in sk.get("slots", [])}
    skins = {s["name"]: s.get("attachments", {}) for s in sk.get("skins", [])}
    anims = sk.get("animations", {})
    attachments = {n for sk_ in skins.values() for sl in sk_.values() for n in sl}
    for n in a.get("animations", []):
        if n not in anims:
            problems.append(f"no animation {n!r}")
    for n in a.get("skins", []):
        if n not in skins:
            problems.append(f"no skin {n!r}")
    for n in a.get("bones", []):
        if n not in bones:
            problems.append(f"no bone {n!r}")
    for n in a.get("slots", []):
        if n not in slots:
            problems.append(f"no slot {n!r}")
    for n in a.get("attachments", []):
        if n not in attachments:
            problems.append(f"no attachment {n!r}")
    page, regions = parse_atlas(os.path.join(data, a["atlas"]))
    page_png = os.path.join(os.path.dirname(os.path.join(data, a["atlas"])), page["name"])
    pw, ph = pngio.size(page_png)
    if [int(v) for v in page["size"]] != [pw, ph]:
        problems.append(f"atlas page size {page['size']} differs from {page['name']} ({pw} x {ph})")
    for sk_name, slots_ in skins.items():
        for slot, atts in slots_.items():
            for an, att in atts.items():
                region = att.get("path", an)
                r = regions.get(region)
                if r is None:
                    problems.append(f"skin {sk_name}: attachment {an} has no region {region!r}")
                    continue
                x, y = (int(v) for v in r["xy"])
                w, h = (int(v) for v in r["size"])
                if x + w > pw or y + h > ph:
                    problems.append(f"region {region} lies outside its page")
                if (w, h) != (att.get("width"), att.get("height")):
                    problems.append(f"region {region} is {w} x {h}, attachment says "
                                    f"{att.get('width')} x {att.get('height')}")
    for an, anim in anims.items():
        for slot in anim.get("slots", {}):
            if slot not in slots:
                problems.append(f"animation {an} names missing slot {slot}")
        for bone in anim.get("bones", {}):
            if bone not in bones:
                problems.append(f"animation {an} names missing bone {bone}")
    return problems


def check_curve(a, data):
    with open(os.path.join(data, a["path"]), encoding="utf-8") as f:
        c = json.load(f)
    problems = []
    chans = {ch.get("name"): ch for ch in c.get("channels", [])}
    for n in a.get("channels", []):
        ch = chans.get(n)
        if ch is None:
            problems.append(f"no channel {n!r}")
            continue
        pos = [p[0] for p in ch.get("points", [])]
        if not pos:
            problems.append(f"channel {n!r} has no points")
        elif pos != sorted(pos) or pos[0] < 0 or pos[-1] > 1:
            problems.append(f"channel {n!r}: positions not in order within 0..1")
    return problems


def check_ogg(path):
    with open(path, "rb") as f:
        head = f.read(64)
    if not head.startswith(b"OggS") or b"vorbis" not in head:
        return "is not Ogg Vorbis"
    r = subprocess.run(["soxi", "-D", path], capture_output=True, text=True)
    if r.returncode != 0 or float(r.stdout.strip() or 0) <= 0:
        return "has no length"
    return None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--data", default=os.path.join(ROOT, "data"))
    ap.add_argument("--packs", default=os.path.join(ROOT, "packs"))
    args = ap.parse_args()
    with open(os.path.join(ROOT, "assets", "manifest.json"), encoding="utf-8") as f:
        manifest = json.load(f)
    problems = []

    def exists(rel, base):
        p = os.path.join(base, rel)
        if not os.path.isfile(p):
            problems.append(f"{rel}: missing")
            return None
        return p

    for a in manifest["assets"]:
        kind = a["kind"]
        if kind == "png":
            p = exists(a["path"], args.data)
            if p and (e := check_png(p)):
                problems.append(f"{a['path']}: {e}")
        elif kind == "builtin-sprite":
            for fr in a["frames"]:
                p = exists(fr, args.data)
                if p and (e := check_png(p)):
                    problems.append(f"{fr}: {e}")
        elif kind == "skeleton":
            if all(exists(a[k], args.data) for k in ("path", "atlas", "page")):
                problems += [f"{a['path']}: {e}" for e in check_skeleton(a, args.data)]
        elif kind == "curve":
            if exists(a["path"], args.data):
                problems += [f"{a['path']}: {e}" for e in check_curve(a, args.data)]
        elif kind == "ogg":
            p = exists(a["path"], args.data)
            if p and (e := check_ogg(p)):
                problems.append(f"{a['path']}: {e}")
        elif kind == "voice":
            p = exists(a["path"], args.data)
            if p and (e := check_ogg(p)):
                problems.append(f"{a['path']}: {e}")
            for code in manifest["pack_languages"]:
                rel = os.path.join(code, a["pack_file"])
                p = exists(rel, args.packs)
                if p and (e := check_ogg(p)):
                    problems.append(f"packs/{rel}: {e}")
        elif kind == "font":
            p = exists(a["path"], args.data)
            if p and not a.get("size", 0) > 0:
                problems.append(f"{a['path']}: font {a['name']} has no size")
        else:
            problems.append(f"unknown kind {kind!r}")
    for p in problems:
        print(p)
    n = len(manifest["assets"])
    print(f"check_assets: {n} assets, {len(problems)} problem(s)")
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
