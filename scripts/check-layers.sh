#!/usr/bin/env bash
# The layering rule of docs/architecture.md, checked on every source file of the rooms:
# a file includes headers of its own room and of rooms on lower floors only, and only
# fonts/, the geometry rooms (glyphs/, faces/, outline/) and text/'s sources include
# Open CASCADE's headers (*.hxx). The floors are read from the page itself, so the rule
# stands in one place. Prints each include that breaks the rule, with its file and
# line, and fails if there is one.
#   bash scripts/check-layers.sh [ROOT]   (ROOT: another tree of the rooms, as the check's own test makes)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

declare -A floor
while read -r _ number rooms; do
  for room in $rooms; do floor[$room]="${number%:}"; done
done < <(awk '/<!-- layers:/ { on = 1; next } on && /^floor [0-9]+:/ { print; next } on && /^[^`]/ { exit }' \
           docs/architecture.md)
if [ "${#floor[@]}" -eq 0 ]; then
  echo "check-layers: no floors found in docs/architecture.md" >&2
  exit 1
fi

broken=0
for room in "${!floor[@]}"; do
  [ -d "$room" ] || { echo "check-layers: room $room/ of docs/architecture.md does not exist" >&2; broken=1; continue; }
  while IFS=: read -r file line text; do
    included="$(sed -E 's|^[[:space:]]*#[[:space:]]*include[[:space:]]*"([a-z]+)/.*|\1|' <<< "$text")"
    if [[ "$text" =~ \.hxx ]]; then
      case "$room:$file" in
        fonts:* | glyphs:* | faces:* | outline:* | text:*.cpp) ;;
        *) echo "$file:$line: $room/ includes a kernel header: $text"; broken=1 ;;
      esac
      continue
    fi
    [ "$included" = "$room" ] && continue
    if [ -z "${floor[$included]:-}" ]; then
      echo "$file:$line: $room/ includes $included/, a room on no floor: $text"
      broken=1
    elif [ "${floor[$included]}" -ge "${floor[$room]}" ]; then
      echo "$file:$line: $room/ (floor ${floor[$room]}) includes $included/ (floor ${floor[$included]}): $text"
      broken=1
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*("[a-z]+/|<[A-Za-z_0-9]+\.hxx>)' -r "$room" \
             --include='*.cpp' --include='*.h' || true)
done
if [ "$broken" -ne 0 ]; then
  echo "check-layers: includes that break the rule of docs/architecture.md" >&2
  exit 1
fi
echo "check-layers: every include keeps to the floors of docs/architecture.md"
