#!/usr/bin/env python3
"""curve_build.py: turns a short animation-curve description into the curve JSON
that the runtime loads (rt::animcurve_load).

A description (assets/curves/<name>.json) holds:
  "output":   the curve's path under data/, e.g. "curves/anc_help_pulse.json";
  "channels": {name: {"keys": [[pos, value, curve], ...], "interp": "linear"}}
              in channel order; pos runs 0..1, in order. A key may end with a curve
              word: "linear" (default) or "ease" (ease in and out towards the next
              key: baked into linear points every 1/50, so the curve reads the same
              in any runtime). "interp" "smooth" asks the runtime for its own smooth
              curve through the points instead (no "ease" keys then).
The output: {"channels": [{"name", "interp", "points": [[pos, value], ...]}]}.

Usage: curve_build.py DESCRIPTION [--data DIR]
"""
import argparse
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
BAKE_STEP = 1 / 50.0


class DescError(Exception):
    pass


def ease(u):
    return 0.5 - 0.5 * math.cos(math.pi * u)


def rnd(x):
    r = round(float(x), 5)
    return int(r) if r == int(r) else r


def bake(keys, interp):
    parsed = []
    for k in keys:
        if not isinstance(k, list) or len(k) not in (2, 3):
            raise DescError(f"bad key {k!r}: needs a position and a value")
        curve = k[2] if len(k) == 3 else "linear"
        if curve not in ("linear", "ease"):
            raise DescError(f"bad curve {curve!r} in key {k!r}")
        if curve == "ease" and interp == "smooth":
            raise DescError("an \"ease\" key in a smooth channel")
        pos = float(k[0])
        if not 0 <= pos <= 1:
            raise DescError(f"key position {pos} outside 0..1")
        if parsed and pos <= parsed[-1][0]:
            raise DescError(f"keys out of order at {pos}")
        parsed.append((pos, float(k[1]), curve))
    out = []
    for i, (t, v, curve) in enumerate(parsed):
        out.append([rnd(t), rnd(v)])
        if curve == "ease" and i + 1 < len(parsed):
            t2, v2, _ = parsed[i + 1]
            n = max(2, int(math.ceil((t2 - t) / BAKE_STEP - 1e-9)))
            for j in range(1, n):
                out.append([rnd(t + (t2 - t) * j / n), rnd(v + (v2 - v) * ease(j / n))])
    return out


def build(desc_path, data_dir):
    with open(desc_path, encoding="utf-8") as f:
        d = json.load(f)
    if "output" not in d or not isinstance(d.get("channels"), dict) or not d["channels"]:
        raise DescError("needs \"output\" and at least one channel")
    channels = []
    for name, ch in d["channels"].items():
        interp = ch.get("interp", "linear")
        if interp not in ("linear", "smooth"):
            raise DescError(f"channel {name}: bad interp {interp!r}")
        channels.append({"name": name, "interp": interp, "points": bake(ch.get("keys", []), interp)})
    out = os.path.join(data_dir, d["output"])
    os.makedirs(os.path.dirname(out), exist_ok=True)
    tmp = out + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        json.dump({"channels": channels}, f, separators=(",", ":"))
        f.write("\n")
    os.replace(tmp, out)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("description")
    ap.add_argument("--data", default=os.path.join(ROOT, "data"))
    a = ap.parse_args()
    try:
        build(a.description, a.data)
    except (DescError, OSError, ValueError) as e:
        print(f"curve_build.py: {a.description}: {e}", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
