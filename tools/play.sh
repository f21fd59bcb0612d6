#!/usr/bin/env bash
# Builds the desk build and plays it in a window. Extra arguments go to police-chase.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build_assets.sh
cmake -S . -B build -G Ninja >/dev/null
ninja -C build -j "$(nproc)" police-chase
# The desk asset-pack service offers the voice packs the pipeline built; a later
# --set asset_packs=... (a folder or an http(s) address) takes its place.
exec ./build/police-chase --set "asset_packs=$PWD/packs" "$@"
