#!/usr/bin/env python3
"""asset_jobs.py: lists the asset build jobs whose outputs are missing or older than
their sources, one job per line, for tools/build_assets.sh to run in parallel.

  asset_jobs.py images     -> "SRC.svg DST.png" for every stale picture
                              (assets/art/<path>.svg -> data/<path>.png; files and
                              folders whose name starts with "_" are shared drawings,
                              not pictures)
  asset_jobs.py skeletons  -> "DESCRIPTION.json" for every stale skeleton
  asset_jobs.py curves     -> "DESCRIPTION.json" for every stale animation curve
                              (assets/curves/<name>.json -> data/<its output>)
  asset_jobs.py --all ...  -> every job, stale or not
A source's time is the latest of its own file, every SVG it references and the tool
that builds it. Depends on: tools/skeleton_build.py (for a description's parts).
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
from skeleton_build import newest_source  # noqa: E402

ART = os.path.join(ROOT, "assets", "art")
SKELETONS = os.path.join(ROOT, "assets", "skeletons")
CURVES = os.path.join(ROOT, "assets", "curves")
DATA = os.path.join(ROOT, "data")


def mtime(path):
    return os.path.getmtime(path) if os.path.exists(path) else 0


def images(everything):
    for dirpath, dirnames, filenames in os.walk(ART):
        dirnames[:] = sorted(d for d in dirnames if not d.startswith("_"))
        for fn in sorted(filenames):
            if not fn.endswith(".svg") or fn.startswith("_"):
                continue
            src = os.path.join(dirpath, fn)
            rel = os.path.relpath(src, ART)[:-4] + ".png"
            dst = os.path.join(DATA, rel)
            if everything or mtime(dst) < newest_source(src):
                yield f"{src} {dst}"


def skeletons(everything):
    tool = mtime(os.path.join(HERE, "skeleton_build.py"))
    for fn in sorted(os.listdir(SKELETONS)):
        if not fn.endswith(".json"):
            continue
        desc = os.path.join(SKELETONS, fn)
        with open(desc, encoding="utf-8") as f:
            d = json.load(f)
        out = os.path.join(DATA, d["output"])
        outs = [out, out[:-5] + ".atlas", out[:-5] + ".png"]
        t = max(mtime(desc), tool)
        for slots in d.get("skins", {}).values():
            for atts in slots.values():
                for att in atts.values():
                    t = max(t, newest_source(os.path.join(SKELETONS, att["image"])))
        if everything or min(mtime(o) for o in outs) < t:
            yield desc


def curves(everything):
    tool = mtime(os.path.join(HERE, "curve_build.py"))
    if not os.path.isdir(CURVES):
        return
    for fn in sorted(os.listdir(CURVES)):
        if not fn.endswith(".json"):
            continue
        desc = os.path.join(CURVES, fn)
        with open(desc, encoding="utf-8") as f:
            out = os.path.join(DATA, json.load(f)["output"])
        if everything or mtime(out) < max(mtime(desc), tool):
            yield desc


def main():
    args = sys.argv[1:]
    everything = "--all" in args
    args = [a for a in args if a != "--all"]
    if args == ["images"]:
        jobs = images(everything)
    elif args == ["skeletons"]:
        jobs = skeletons(everything)
    elif args == ["curves"]:
        jobs = curves(everything)
    else:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    for j in jobs:
        print(j)


if __name__ == "__main__":
    main()
