#!/usr/bin/env bash
# The layering check on a tree of its own: the rooms of docs/architecture.md, each with
# one header, and an include planted in each way between the geometry's rooms. An include
# of a room below passes; one of a room above, or of a room on the same floor, fails
# with its file and line; a kernel header outside the rooms that may hold one fails.
#   bash tests/LayeringCheckTest.sh
set -euo pipefail
source="$(cd "$(dirname "$0")/.." && pwd)"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
failures=0
passes=0

# A tree with the page's floors and one header a room, then the planted line in file.
make_tree() {
  rm -rf "$tree"/*
  mkdir -p "$tree/docs"
  cp "$source/docs/architecture.md" "$tree/docs/"
  for room in $(awk '/<!-- layers:/ { on = 1; next } on && /^floor [0-9]+:/ { $1 = $2 = ""; print; next } on && /^[^`]/ { exit }' \
                  "$source/docs/architecture.md"); do
    mkdir -p "$tree/$room"
    echo "#pragma once" > "$tree/$room/Room.h"
  done
  echo "$2" >> "$tree/$1"
}

expect() {  # expect pass|fail FILE LINE [MESSAGE]
  make_tree "$2" "$3"
  local output status=0
  output="$(bash "$source/scripts/check-layers.sh" "$tree" 2>&1)" || status=$?
  if [ "$1" = pass ] && [ "$status" -ne 0 ]; then
    echo "FAILED: $2 with '$3' should pass: $output"; failures=$((failures + 1))
  elif [ "$1" = fail ] && { [ "$status" -eq 0 ] || ! grep -qF "$4" <<<"$output"; }; then
    echo "FAILED: $2 with '$3' should fail with '$4': $output"; failures=$((failures + 1))
  else
    passes=$((passes + 1))
  fi
}

expect pass outline/Room.h '#include "faces/Room.h"'
expect pass faces/Room.h '#include "glyphs/Room.h"'
expect pass glyphs/Room.h '#include "fonts/Room.h"'
expect fail glyphs/Room.h '#include "faces/Room.h"' 'glyphs/Room.h:2: glyphs/ (floor 4) includes faces/ (floor 5)'
expect fail faces/Room.h '#include "outline/Room.h"' 'faces/Room.h:2: faces/ (floor 5) includes outline/ (floor 6)'
expect fail glyphs/Room.h '#include "macro/Room.h"' 'glyphs/Room.h:2: glyphs/ (floor 4) includes macro/ (floor 4)'
expect fail macro/Room.h '#include <TopoDS_Shape.hxx>' 'macro/Room.h:2: macro/ includes a kernel header'
expect pass faces/Room.h '#include <TopoDS_Shape.hxx>'

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
