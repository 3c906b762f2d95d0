#!/usr/bin/env bash
# The quick loop after a change (once either set-up command has run): checks the
# layering rule (docs/architecture.md), builds in build/ what the change touched and
# runs the ordinary suite, or only the tests whose names match PATTERN, a room's suite
# such as MacroStream or 'TextFaces|GlyphFill' (CTest's -R); a PATTERN that matches no
# test is an error. The full test command is scripts/test.sh.
#   bash scripts/check.sh [PATTERN]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-options.sh
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${compiler_cache[@]}" >/dev/null
fi
bash scripts/check-layers.sh
cmake --build build -j"$(nproc)"
# The list is read whole first: grep -q would stop at the first match, and the pipe's
# failure under pipefail would read as no match.
if [ -n "${1:-}" ] && ! grep -q '^ *Test *#' <<<"$(ctest --test-dir build -N -R "$1")"; then
  echo "check: no test's name matches '$1' (docs/development.md maps the rooms to their suites)" >&2
  exit 1
fi
ctest --test-dir build --output-on-failure -j"$(nproc)" ${1:+-R "$1"}
