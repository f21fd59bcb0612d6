#!/usr/bin/env python3
"""pack_index.py: writes packs/<code>/pack.json, the index of each pack.

The asset-pack service reads the index to know which files to fetch and checks
each one against it:
  {"files": [{"path": "race_enter.ogg", "sha256": "<hex>", "size": 1234}, ...]}
Every regular file under the pack's folder but the index itself, paths relative
to the folder with "/" between parts, sorted. Only the file contents count, so the
same files always give the same index; an index that would not change is not
written again.

Usage: pack_index.py [PACKS_DIR]   (default: packs/ beside tools/)
"""
import hashlib
import json
import os
import sys

INDEX = "pack.json"


def index_of(pack_dir):
    files = []
    for dirpath, dirnames, filenames in os.walk(pack_dir):
        dirnames.sort()
        for name in filenames:
            full = os.path.join(dirpath, name)
            rel = os.path.relpath(full, pack_dir).replace(os.sep, "/")
            if rel == INDEX or not os.path.isfile(full) or name.endswith(".tmp"):
                continue
            h = hashlib.sha256()
            with open(full, "rb") as f:
                for block in iter(lambda: f.read(1 << 16), b""):
                    h.update(block)
            files.append({"path": rel, "sha256": h.hexdigest(), "size": os.path.getsize(full)})
    files.sort(key=lambda f: f["path"])
    return json.dumps({"files": files}, indent=1, sort_keys=True) + "\n"


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    packs = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "packs")
    if not os.path.isdir(packs):
        return
    written = 0
    for code in sorted(os.listdir(packs)):
        pack_dir = os.path.join(packs, code)
        if not os.path.isdir(pack_dir):
            continue
        text = index_of(pack_dir)
        path = os.path.join(pack_dir, INDEX)
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old != text:
            with open(path + ".tmp", "w", encoding="utf-8") as f:
                f.write(text)
            os.replace(path + ".tmp", path)
            written += 1
    if written:
        print(f"pack indexes: {written} written")


if __name__ == "__main__":
    main()
