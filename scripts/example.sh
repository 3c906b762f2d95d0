#!/usr/bin/env bash
# Installs what is missing, builds vorntext and runs it on every example work folder
# in examples/; each VornText.mac is written beside its VornText.dat, and
# vorntext-preview draws it as VornText.svg beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
source scripts/build-options.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${compiler_cache[@]}" >/dev/null
cmake --build build -j"$(nproc)" --target vorntext vorntext-preview >/dev/null
for folder in examples/*/; do
  folder="$(cd "$folder" && pwd)"
  echo "== $folder"
  PDMSUSER="$folder" ./build/app/vorntext
  echo "   wrote $folder/VornText.mac ($(wc -l < "$folder/VornText.mac") lines)"
  PDMSUSER="$folder" ./build/preview/vorntext-preview
done
