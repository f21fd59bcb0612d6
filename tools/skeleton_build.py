#!/usr/bin/env python3
"""skeleton_build.py: turns a short skeleton description into a Spine JSON skeleton,
its libGDX-style .atlas file and the atlas page PNG.

A description (assets/skeletons/<name>.json) holds:
  "output":  the skeleton's path under data/, e.g. "game_misc/race/police.json";
             the atlas and its page go beside it (police.atlas, police.png).
  "bones":   [{"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "length"}],
             parents first; Spine conventions: y up, degrees counter-clockwise.
  "slots":   [{"name", "bone", "attachment", "color"}] in drawing order, back first.
  "skins":   {"default": {slot: {attachment: ATT}}, "other skin": {...}}
             ATT = {"image": "police/body.svg", "pivot": [px, py], "at": [x, y],
                    "rotation": deg, "scale": [sx, sy]}
             "image" is relative to assets/skeletons/ (a picture may be shared as
             "../art/<path>.svg"); "pivot" is the image pixel
             (SVG coordinates, y down) that sits at "at" in the bone's frame
             (default: the image centre at the bone's origin); "pivot": "origin"
             takes the pixel where the SVG's own (0, 0) lies, so a part drawn in its
             bone's frame (y down) needs no numbers.
  "events":  {"name": {}} (optional).
  "animations": {name: {"bones": {bone: {"rotate": [[t, deg]], "translate": [[t, x, y]],
                                         "scale": [[t, sx, sy]]}},
                        "slots": {slot: {"attachment": [[t, name or null]],
                                         "rgba": [[t, "rrggbbaa"]]}},
                        "events": [[t, name]], "duration": seconds (optional)}}
             A rotate list may hold ["spin", t0, t1, deg0, deg1]: a steady turn,
             written as keys at most 90 degrees apart.
             A key may end with a curve word: "linear" (default), "stepped", or
             "ease" (ease in and out towards the next key; baked into linear keys
             every 1/30 s so that any runtime plays it the same).

Usage: skeleton_build.py DESCRIPTION [--data DIR] [--preview DIR]
  --preview DIR also writes DIR/<name>.png: the setup pose and frames of every
  animation, for looking at the motion without the game.
Depends on: rsvg-convert; tools/pngio.py.
"""
import argparse
import concurrent.futures
import hashlib
import html
import json
import math
import os
import subprocess
import sys
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import pngio  # noqa: E402

SKEL_DIR = os.path.join(ROOT, "assets", "skeletons")
PART_CACHE = os.path.join(ROOT, "build", "skeleton_parts")
PAD = 2          # pixels between regions on the atlas page
MAX_PAGE = 2048  # the largest page side phones take everywhere
BAKE_STEP = 1 / 30.0


class DescError(Exception):
    pass


# ----------------------------------------------------------------------------- parts

def region_name(image):
    """Atlas region of a part: its path without ".svg", "/" turned into "_" (a part
    taken from the pictures, "../art/...", keeps the rest of its path)."""
    if not image.endswith(".svg"):
        raise DescError(f"part image {image!r} is not an SVG file")
    p = os.path.normpath(image)
    if p.startswith("../"):
        p = p[3:]
    if p.startswith(".."):
        raise DescError(f"part image {image!r} lies outside assets/")
    return p[:-4].replace("/", "_")


def render_part(image):
    """Renders one part SVG to the cache (when stale); returns (png path, w, h)."""
    src = os.path.join(SKEL_DIR, image)
    if not os.path.isfile(src):
        raise DescError(f"part image {image} not found")
    dst = os.path.join(PART_CACHE, region_name(image) + ".png")
    if not os.path.exists(dst) or os.path.getmtime(dst) < newest_source(src):
        os.makedirs(PART_CACHE, exist_ok=True)
        # Skeletons build in parallel and share parts: each writer has its own
        # temporary file, and the last rename wins (they are the same picture).
        tmp = f"{dst}.{os.getpid()}.{threading.get_ident()}.tmp"
        r = subprocess.run(["rsvg-convert", src, "-o", tmp], capture_output=True, text=True)
        if r.returncode != 0:
            raise DescError(f"rsvg-convert failed on {image}: {r.stderr.strip()}")
        os.replace(tmp, dst)
    w, h = pngio.size(dst)
    return dst, w, h


def svg_refs(path):
    """Other SVG files that `path` references by href (same folder or below)."""
    import re
    with open(path, encoding="utf-8") as f:
        text = f.read()
    out = []
    for ref in re.findall(r'href="([^"#]+\.svg)(?:#[^"]*)?"', text):
        out.append(os.path.normpath(os.path.join(os.path.dirname(path), ref)))
    return out


def newest_source(path, seen=None):
    """Latest modification time of an SVG and of every SVG it references."""
    seen = seen if seen is not None else set()
    if path in seen or not os.path.exists(path):
        return 0
    seen.add(path)
    t = os.path.getmtime(path)
    for ref in svg_refs(path):
        t = max(t, newest_source(ref, seen))
    return t


def svg_origin(path):
    """The pixel at which an SVG's user-space origin (0, 0) lands: parts drawn in
    their bone's own frame (y down) put the bone there."""
    import re
    with open(path, encoding="utf-8") as f:
        head = f.read(2000)
    m = re.search(r"<svg\b[^>]*>", head, re.S)
    tag = m.group(0) if m else ""
    vb = re.search(r'viewBox="([^"]+)"', tag)
    w = re.search(r'\swidth="([\d.]+)', tag)
    h = re.search(r'\sheight="([\d.]+)', tag)
    if not (vb and w and h):
        raise DescError(f"{path}: pivot 'origin' needs width, height and viewBox")
    x0, y0, vw, vh = (float(v) for v in vb.group(1).replace(",", " ").split())
    return -x0 * float(w.group(1)) / vw, -y0 * float(h.group(1)) / vh


# ----------------------------------------------------------------------------- packing

def pack(sizes):
    """Shelf packing, tallest first. sizes: {name: (w, h)} -> ({name: (x, y)}, (W, H)).
    The shelves are laid out on a power-of-two width; the page is then cut to what
    the regions take with PAD past the rightmost and the lowest, so that it is drawn
    and held at the size it is used (the runtime places pages into its own shared
    textures and needs no power-of-two sides)."""
    order = sorted(sizes, key=lambda n: (-sizes[n][1], -sizes[n][0], n))
    area = sum((w + PAD) * (h + PAD) for w, h in sizes.values())
    widest = max(w for w, _ in sizes.values()) + 2 * PAD
    width = 64
    while width < widest or width * width < area * 1.1:
        width *= 2
    while True:
        pos, x, y, shelf = {}, PAD, PAD, 0
        for n in order:
            w, h = sizes[n]
            if x + w + PAD > width:
                x, y, shelf = PAD, y + shelf + PAD, 0
            pos[n] = (x, y)
            x += w + PAD
            shelf = max(shelf, h)
        height = 1
        while height < y + shelf + PAD:
            height *= 2
        if height <= width or width >= MAX_PAGE:
            break
        width *= 2
    if width > MAX_PAGE or height > MAX_PAGE:
        raise DescError(f"the parts do not fit on one {MAX_PAGE} x {MAX_PAGE} page")
    used_w = max(pos[n][0] + sizes[n][0] for n in sizes) + PAD
    used_h = max(pos[n][1] + sizes[n][1] for n in sizes) + PAD
    return pos, (used_w, used_h)


def compose_page(page_path, regions, pos, size):
    """Draws every part PNG at its place on one transparent page (pixel-exact)."""
    w, h = size
    items = []
    for n, (png, rw, rh) in regions.items():
        x, y = pos[n]
        items.append(f'<image href="{html.escape(os.path.basename(png))}" x="{x}" y="{y}" '
                     f'width="{rw}" height="{rh}"/>')
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
           f'viewBox="0 0 {w} {h}">' + "".join(items) + "</svg>")
    # rsvg-convert loads images only from the SVG's own folder and below.
    tmp_svg = os.path.join(PART_CACHE, f".page-{os.getpid()}-{os.path.basename(page_path)}.svg")
    with open(tmp_svg, "w", encoding="utf-8") as f:
        f.write(svg)
    tmp = page_path + ".tmp"
    r = subprocess.run(["rsvg-convert", tmp_svg, "-o", tmp], capture_output=True, text=True)
    os.remove(tmp_svg)
    if r.returncode != 0:
        raise DescError(f"rsvg-convert failed on the atlas page: {r.stderr.strip()}")
    os.replace(tmp, page_path)


def atlas_text(page_name, size, regions, pos):
    lines = ["", page_name, f"size: {size[0]},{size[1]}", "format: RGBA8888",
             "filter: Linear,Linear", "repeat: none"]
    for n in sorted(regions):
        _, w, h = regions[n]
        x, y = pos[n]
        lines += [n, "  rotate: false", f"  xy: {x}, {y}", f"  size: {w}, {h}",
                  f"  orig: {w}, {h}", "  offset: 0, 0", "  index: -1"]
    return "\n".join(lines) + "\n"


# ----------------------------------------------------------------------------- timelines

def split_key(key, nvalues):
    """[t, v1..vn, curve?] -> (t, [values], curve)."""
    if not isinstance(key, list) or len(key) < 1 + nvalues:
        raise DescError(f"bad key {key!r}: needs a time and {nvalues} value(s)")
    curve = "linear"
    if len(key) == 2 + nvalues:
        curve = key[-1]
    elif len(key) != 1 + nvalues:
        raise DescError(f"bad key {key!r}")
    if curve not in ("linear", "stepped", "ease"):
        raise DescError(f"bad curve {curve!r} in key {key!r}")
    return float(key[0]), list(key[1:1 + nvalues]), curve


def ease(u):
    return 0.5 - 0.5 * math.cos(math.pi * u)


def expand_spin(keys):
    """["spin", t0, t1, deg0, deg1] -> linear rotate keys no more than 90 degrees
    apart, so that a runtime that turns the short way between keys turns the same."""
    out = []
    for k in keys:
        if isinstance(k, list) and k and k[0] == "spin":
            _, t0, t1, a0, a1 = k
            n = max(1, int(math.ceil(abs(a1 - a0) / 90.0)))
            for i in range(n + 1):
                out.append([t0 + (t1 - t0) * i / n, a0 + (a1 - a0) * i / n])
        else:
            out.append(k)
    return out


def bake(keys, nvalues):
    """Numeric keys with curves -> [(t, values, stepped)] with "ease" turned into
    linear steps."""
    if nvalues == 1:
        keys = expand_spin(keys)
    parsed = [split_key(k, nvalues) for k in keys]
    for a, b in zip(parsed, parsed[1:]):
        if b[0] < a[0]:
            raise DescError(f"keys out of time order: {a[0]} then {b[0]}")
    out = []
    for i, (t, v, curve) in enumerate(parsed):
        out.append((t, v, curve == "stepped"))
        if curve == "ease" and i + 1 < len(parsed):
            t2, v2, _ = parsed[i + 1]
            n = max(2, int(math.ceil((t2 - t) / BAKE_STEP)))
            for j in range(1, n):
                u = ease(j / n)
                out.append((t + (t2 - t) * j / n, [a + (b - a) * u for a, b in zip(v, v2)], False))
    return out


def rnd(x):
    r = round(float(x), 4)
    return int(r) if r == int(r) else r


def sample(baked, t, default):
    """Value of a baked numeric timeline at time t (the first key holds before it)."""
    if not baked:
        return default
    if t <= baked[0][0]:
        return baked[0][1]
    for (t1, v1, stepped), (t2, v2, _) in zip(baked, baked[1:]):
        if t1 <= t < t2:
            if stepped or t2 == t1:
                return v1
            u = (t - t1) / (t2 - t1)
            return [a + (b - a) * u for a, b in zip(v1, v2)]
    return baked[-1][1]


# ----------------------------------------------------------------------------- the model

class Skeleton:
    def __init__(self, desc_path):
        with open(desc_path, encoding="utf-8") as f:
            self.desc = json.load(f)
        d = self.desc
        self.name = os.path.splitext(os.path.basename(desc_path))[0]
        self.output = d.get("output")
        if not self.output or not self.output.endswith(".json"):
            raise DescError("'output' must name the skeleton's .json path under data/")
        self.bones = d.get("bones", [])
        names = set()
        for b in self.bones:
            if b.get("parent") is not None and b["parent"] not in names:
                raise DescError(f"bone {b['name']} comes before its parent {b['parent']}")
            if b["name"] in names:
                raise DescError(f"bone {b['name']} defined twice")
            names.add(b["name"])
        if not self.bones or self.bones[0].get("parent") is not None:
            raise DescError("the first bone must be the root (no parent)")
        self.bone_by = {b["name"]: b for b in self.bones}
        self.slots = d.get("slots", [])
        for s in self.slots:
            if s["bone"] not in self.bone_by:
                raise DescError(f"slot {s['name']} names a missing bone {s['bone']}")
        self.slot_by = {s["name"]: s for s in self.slots}
        self.skins = d.get("skins", {})
        if "default" not in self.skins:
            raise DescError("a 'default' skin is needed")
        for skin, slots in self.skins.items():
            for slot in slots:
                if slot not in self.slot_by:
                    raise DescError(f"skin {skin} names a missing slot {slot}")
        self.animations = d.get("animations", {})
        self.events = d.get("events", {})
        self.regions = {}

    def images(self):
        out = set()
        for slots in self.skins.values():
            for atts in slots.values():
                for att in atts.values():
                    out.add(att["image"])
        return sorted(out)

    def render_parts(self, jobs):
        with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as ex:
            results = dict(zip(self.images(), ex.map(render_part, self.images())))
        self.regions = {region_name(img): r for img, r in results.items()}

    def attachment_json(self, att):
        _, w, h = self.regions[region_name(att["image"])]
        if att.get("pivot") == "origin":
            px, py = svg_origin(os.path.join(SKEL_DIR, att["image"]))
        else:
            px, py = att.get("pivot", [w / 2, h / 2])
        ax, ay = att.get("at", [0, 0])
        rot = float(att.get("rotation", 0))
        sx, sy = att.get("scale", [1, 1])
        # Vector from the pivot to the region's centre, in the y-up frame.
        cx, cy = (w / 2 - px) * sx, (py - h / 2) * sy
        c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
        out = {"x": rnd(ax + c * cx - s * cy), "y": rnd(ay + s * cx + c * cy)}
        if rot:
            out["rotation"] = rnd(rot)
        if sx != 1:
            out["scaleX"] = rnd(sx)
        if sy != 1:
            out["scaleY"] = rnd(sy)
        out["width"] = w
        out["height"] = h
        return out

    def att_region(self, slot, name, skin):
        for sk in (skin, "default"):
            a = self.skins.get(sk, {}).get(slot, {}).get(name)
            if a is not None:
                return a
        return None

    def check_names(self):
        skins = set(self.skins)
        for an, anim in self.animations.items():
            for bone in anim.get("bones", {}):
                if bone not in self.bone_by:
                    raise DescError(f"animation {an!r} moves a missing bone {bone}")
            for slot, tl in anim.get("slots", {}).items():
                if slot not in self.slot_by:
                    raise DescError(f"animation {an!r} names a missing slot {slot}")
                for key in tl.get("attachment", []):
                    name = key[1]
                    if name is not None and not any(
                            name in self.skins[s].get(slot, {}) for s in skins):
                        raise DescError(f"animation {an!r} shows a missing attachment {name} in {slot}")
            for t, ev in anim.get("events", []):
                if ev not in self.events:
                    raise DescError(f"animation {an!r} fires an undeclared event {ev}")
        for s in self.slots:
            a = s.get("attachment")
            if a and not any(a in self.skins[k].get(s["name"], {}) for k in skins):
                raise DescError(f"slot {s['name']} starts with a missing attachment {a}")

    def duration(self, an):
        anim = self.animations[an]
        t = float(anim.get("duration", 0))
        for tls in list(anim.get("bones", {}).values()) + list(anim.get("slots", {}).values()):
            for keys in tls.values():
                for k in expand_spin(keys):
                    t = max(t, float(k[0]))
        for k in anim.get("events", []):
            t = max(t, float(k[0]))
        return t

    # --- output

    def spine_json(self):
        bones = []
        for b in self.bones:
            o = {"name": b["name"]}
            if b.get("parent") is not None:
                o["parent"] = b["parent"]
            for k in ("length", "rotation", "x", "y", "scaleX", "scaleY"):
                if k in b and b[k] != (1 if k.startswith("scale") else 0):
                    o[k] = rnd(b[k])
            bones.append(o)
        slots = []
        for s in self.slots:
            o = {"name": s["name"], "bone": s["bone"]}
            if s.get("color"):
                o["color"] = s["color"]
            if s.get("attachment"):
                o["attachment"] = s["attachment"]
            slots.append(o)
        skins = []
        for sk in ["default"] + sorted(k for k in self.skins if k != "default"):
            atts = {}
            for slot, named in self.skins[sk].items():
                atts[slot] = {}
                for an, att in named.items():
                    o = self.attachment_json(att)
                    region = region_name(att["image"])
                    if region != an:
                        o = {"path": region, **o}
                    atts[slot][an] = o
            skins.append({"name": sk, "attachments": atts})
        anims = {}
        for an, anim in self.animations.items():
            out = {}
            bt = {}
            for bone, tls in anim.get("bones", {}).items():
                o = {}
                for kind, nv in (("rotate", 1), ("translate", 2), ("scale", 2)):
                    if kind not in tls:
                        continue
                    keys = []
                    for t, v, stepped in bake(tls[kind], nv):
                        k = {"time": rnd(t)}
                        if kind == "rotate":
                            k["value"] = rnd(v[0])
                        else:
                            k["x"], k["y"] = rnd(v[0]), rnd(v[1])
                        if stepped:
                            k["curve"] = "stepped"
                        keys.append(k)
                    o[kind] = keys
                bt[bone] = o
            if bt:
                out["bones"] = bt
            st = {}
            for slot, tls in anim.get("slots", {}).items():
                o = {}
                if "attachment" in tls:
                    o["attachment"] = [{"time": rnd(k[0]), "name": k[1]} for k in tls["attachment"]]
                if "rgba" in tls:
                    keys = []
                    for i, k in enumerate(tls["rgba"]):
                        curve = k[2] if len(k) > 2 else "linear"
                        if curve == "ease":
                            raise DescError("rgba keys take 'linear' or 'stepped' only")
                        kk = {"time": rnd(k[0]), "color": k[1]}
                        if curve == "stepped":
                            kk["curve"] = "stepped"
                        keys.append(kk)
                    o["rgba"] = keys
                st[slot] = o
            if st:
                out["slots"] = st
            if anim.get("events"):
                out["events"] = [{"time": rnd(t), "name": n} for t, n in anim["events"]]
            # A runtime takes an animation's length from its last key, so an animation
            # that holds still for part of its "duration" gets a key there on the root.
            dur = self.duration(an)
            last = 0.0
            for tls in list(bt.values()) + list(st.values()):
                for keys in tls.values():
                    last = max([last] + [k["time"] for k in keys])
            for k in out.get("events", []):
                last = max(last, k["time"])
            if dur > last + 1e-6:
                root = self.bones[0]["name"]
                rt_ = out.setdefault("bones", {}).setdefault(root, {})
                rot = rt_.setdefault("rotate", [{"time": 0, "value": 0}])
                rot.append({"time": rnd(dur), "value": rot[-1].get("value", 0)})
            anims[an] = out
        x0, y0, x1, y1 = self.bounds()
        body = {"bones": bones, "slots": slots, "skins": skins}
        if self.events:
            body["events"] = self.events
        body["animations"] = anims
        digest = hashlib.sha1(json.dumps(body, sort_keys=True).encode()).hexdigest()[:12]
        head = {"hash": digest, "spine": "4.1.24", "x": rnd(x0), "y": rnd(y0),
                "width": rnd(x1 - x0), "height": rnd(y1 - y0), "images": "./", "audio": ""}
        return {"skeleton": head, **body}

    # --- posing (for the bounds and the preview)

    def pose(self, anim=None, t=0.0, skin="default"):
        """World matrices of bones and the visible regions at time t:
        [(region, matrix (a, b, c, d, e, f) mapping region pixels to y-up world, rgba)]."""
        a = self.animations.get(anim, {}) if anim else {}
        world = {}
        for b in self.bones:
            tl = a.get("bones", {}).get(b["name"], {})
            rot = float(b.get("rotation", 0)) + sample(bake(tl.get("rotate", []), 1), t, [0])[0]
            dx, dy = sample(bake(tl.get("translate", []), 2), t, [0, 0])
            ssx, ssy = sample(bake(tl.get("scale", []), 2), t, [1, 1])
            x, y = float(b.get("x", 0)) + dx, float(b.get("y", 0)) + dy
            sx, sy = float(b.get("scaleX", 1)) * ssx, float(b.get("scaleY", 1)) * ssy
            c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
            local = (c * sx, s * sx, -s * sy, c * sy, x, y)
            p = b.get("parent")
            world[b["name"]] = mul(world[p], local) if p else local
        out = []
        for s in self.slots:
            name = s.get("attachment")
            color = s.get("color", "ffffffff")
            tl = a.get("slots", {}).get(s["name"], {})
            for k in tl.get("attachment", []):
                if k[0] <= t + 1e-9:
                    name = k[1]
            if tl.get("rgba"):
                color = sample_color(tl["rgba"], t)
            if not name:
                continue
            att = self.att_region(s["name"], name, skin)
            if att is None:
                continue
            j = self.attachment_json(att)
            region = region_name(att["image"])
            _, w, h = self.regions[region]
            rot = math.radians(j.get("rotation", 0))
            c, sn = math.cos(rot), math.sin(rot)
            sx, sy = j.get("scaleX", 1), j.get("scaleY", 1)
            # region pixel (u, v), v down -> attachment frame (y up), centred.
            m_att = mul((c * sx, sn * sx, -sn * sy, c * sy, j["x"], j["y"]),
                        (1, 0, 0, -1, -w / 2, h / 2))
            out.append((region, mul(world[s["bone"]], m_att), color))
        return out, world

    def bounds(self, anim=None, t=0.0):
        pts = []
        for region, m, _ in self.pose(anim, t)[0]:
            _, w, h = self.regions[region]
            for u, v in ((0, 0), (w, 0), (0, h), (w, h)):
                pts.append(apply(m, u, v))
        if not pts:
            return 0, 0, 0, 0
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        return min(xs), min(ys), max(xs), max(ys)


def mul(m, n):
    a, b, c, d, e, f = m
    a2, b2, c2, d2, e2, f2 = n
    return (a * a2 + c * b2, b * a2 + d * b2, a * c2 + c * d2, b * c2 + d * d2,
            a * e2 + c * f2 + e, b * e2 + d * f2 + f)


def apply(m, x, y):
    a, b, c, d, e, f = m
    return a * x + c * y + e, b * x + d * y + f


def sample_color(keys, t):
    def parse(h):
        return [int(h[i:i + 2], 16) for i in range(0, 8, 2)]
    if t <= keys[0][0]:
        return keys[0][1]
    for k1, k2 in zip(keys, keys[1:]):
        if k1[0] <= t < k2[0]:
            if len(k1) > 2 and k1[2] == "stepped":
                return k1[1]
            u = (t - k1[0]) / (k2[0] - k1[0])
            c = [round(a + (b - a) * u) for a, b in zip(parse(k1[1]), parse(k2[1]))]
            return "".join(f"{x:02x}" for x in c)
    return keys[-1][1]


# ----------------------------------------------------------------------------- preview

def pose_svg(skel, anim, t, skin, ox, oy):
    """SVG elements drawing a pose with its skeleton origin at (ox, oy) of the sheet."""
    items = []
    for region, m, color in skel.pose(anim, t, skin)[0]:
        png, w, h = skel.regions[region]
        a, b, c, d, e, f = m
        # y-up world -> y-down sheet
        a, b, c, d, e, f = a, -b, c, -d, e + ox, oy - f
        alpha = int(color[6:8], 16) / 255
        op = f' opacity="{alpha:.3f}"' if alpha < 1 else ""
        items.append(f'<image href="{html.escape(os.path.basename(png))}" width="{w}" height="{h}"{op} '
                     f'transform="matrix({a:.4f} {b:.4f} {c:.4f} {d:.4f} {e:.2f} {f:.2f})"/>')
    return "".join(items)


def preview(skel, out_png, frames=6):
    rows = [("setup", None, [0.0])]
    for an in skel.animations:
        d = skel.duration(an)
        rows.append((an, an, [d * i / max(1, frames - 1) for i in range(frames)] if d > 0 else [0.0]))
    skins = [s for s in skel.skins if s != "default"] or ["default"]
    boxes = []
    for an, anim, times in rows:
        for t in times:
            boxes.append(skel.bounds(anim, t))
    x0 = min(b[0] for b in boxes) - 10
    y0 = min(b[1] for b in boxes) - 10
    x1 = max(b[2] for b in boxes) + 10
    y1 = max(b[3] for b in boxes) + 10
    cw, ch = x1 - x0, y1 - y0
    cols = max(len(r[2]) for r in rows)
    label = 160
    total_rows = len(rows) + (len(skins) - 1 if len(skins) > 1 else 0)
    W, H = int(label + cols * cw), int(total_rows * (ch + 24))
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}">',
             f'<rect width="{W}" height="{H}" fill="#e8eef4"/>']
    r = 0
    for an, anim, times in rows:
        for skin in (skins if an == "setup" else [skins[0]]):
            y = r * (ch + 24)
            parts.append(f'<text x="6" y="{y + 18}" font-family="Noto Sans" font-size="14">'
                         f'{html.escape(an if an != "setup" else "setup " + skin)}</text>')
            for i, t in enumerate(times):
                x = label + i * cw
                parts.append(f'<rect x="{x + 1}" y="{y + 22}" width="{cw - 2}" height="{ch}" '
                             f'fill="#ffffff" stroke="#c8d0d8"/>')
                parts.append(f'<text x="{x + 4}" y="{y + 36}" font-family="Noto Sans" font-size="10" '
                             f'fill="#889">{t:.2f}s</text>')
                parts.append(pose_svg(skel, anim, t, skin, x - x0, y + 22 + y1))
            r += 1
    parts.append("</svg>")
    tmp = os.path.join(PART_CACHE, f".preview-{os.getpid()}-{skel.name}.svg")
    with open(tmp, "w", encoding="utf-8") as f:
        f.write("".join(parts))
    res = subprocess.run(["rsvg-convert", tmp, "-o", out_png], capture_output=True, text=True)
    os.remove(tmp)
    if res.returncode != 0:
        raise DescError(res.stderr)


# ----------------------------------------------------------------------------- main

def build(desc, data_dir, preview_dir=None, jobs=4):
    skel = Skeleton(desc)
    skel.render_parts(jobs)
    skel.check_names()
    sizes = {n: (w, h) for n, (_, w, h) in skel.regions.items()}
    pos, size = pack(sizes)
    out_json = os.path.join(data_dir, skel.output)
    base = out_json[:-5]
    os.makedirs(os.path.dirname(out_json), exist_ok=True)
    page_name = os.path.basename(base) + ".png"
    compose_page(base + ".png", skel.regions, pos, size)
    with open(base + ".atlas.tmp", "w", encoding="utf-8") as f:
        f.write(atlas_text(page_name, size, skel.regions, pos))
    os.replace(base + ".atlas.tmp", base + ".atlas")
    with open(out_json + ".tmp", "w", encoding="utf-8") as f:
        json.dump(skel.spine_json(), f, indent=1, ensure_ascii=False)
        f.write("\n")
    os.replace(out_json + ".tmp", out_json)
    if preview_dir:
        os.makedirs(preview_dir, exist_ok=True)
        preview(skel, os.path.join(preview_dir, skel.name + ".png"))
    return skel


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("description")
    ap.add_argument("--data", default=os.path.join(ROOT, "data"))
    ap.add_argument("--preview")
    ap.add_argument("--jobs", type=int, default=4)
    args = ap.parse_args()
    try:
        build(args.description, args.data, args.preview, args.jobs)
    except (DescError, KeyError, ValueError, OSError) as e:
        print(f"skeleton_build: {args.description}: {e}", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
