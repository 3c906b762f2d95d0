#!/usr/bin/env bash
# Whole single-text runs of the Windows build under Wine, with the Wine prefix's fonts
# and with the benchmark's many-fonts fixture (scripts/bench-fonts.sh) registered as
# well: CPU time (user and system of the Wine processes) and wall time, medians of 9
# runs. Works on copies of the test prefix; touches nothing of the build's own.
# Usage: tests/bench/WineSingleText.sh build-windows/app/vorntext.exe [other.exe ...]
# (after scripts/windows.sh --test and scripts/bench-fonts.sh build/bench-fonts)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
fixture="$root/build/bench-fonts/unpacked"
[ -d "$fixture" ] || { echo "no fixture: run scripts/bench-fonts.sh build/bench-fonts" >&2; exit 2; }
[ -d "$root/build-windows/wine" ] || { echo "no Wine prefix: run scripts/windows.sh --test" >&2; exit 2; }
work="$(mktemp -d)"
trap 'for p in few many; do WINEPREFIX="$work/$p" wineserver -k 2>/dev/null || true; done; rm -rf "$work"' EXIT
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

cp -a "$root/build-windows/wine" "$work/few"
cp -a "$root/build-windows/wine" "$work/many"
{
  printf 'Windows Registry Editor Version 5.00\r\n\r\n'
  printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts]\r\n'
  i=0
  while IFS= read -r file; do
    printf '"bench font %d (TrueType)"="Z:%s"\r\n' "$i" "$(printf '%s' "$file" | sed 's|/|\\\\|g')"
    i=$((i + 1))
  done < <(find "$fixture" -type f \( -name '*.ttf' -o -name '*.otf' -o -name '*.ttc' \) | sort)
} > "$work/fonts.reg"
WINEPREFIX="$work/many" wine regedit /S "Z:${work//\//\\}\\fonts.reg"
WINEPREFIX="$work/many" wineserver -w

mkdir "$work/job"
printf 'bench: one pipe label\nDejaVu Sans\n10\n0.5\n1\nAB8 Pipe-42\n' > "$work/job/VornText.dat"
median() { sort -n | sed -n 5p; }
# One server per prefix for all runs, as on a machine where Wine is already up.
for prefix in few many; do WINEPREFIX="$work/$prefix" wineserver -p; done
for exe in "$@"; do
  for prefix in few many; do
    export WINEPREFIX="$work/$prefix"
    wine "$exe" > /dev/null 2>&1 || true  # the first run fills Wine's caches
    cpu=() wall=()
    for _ in 1 2 3 4 5 6 7 8 9; do
      TIMEFORMAT='%R %U %S'
      t="$( { time PDMSUSER="Z:${work//\//\\}\\job" wine "$exe" > /dev/null 2>&1; } 2>&1)"
      read -r r u s <<< "$t"
      wall+=("$r") cpu+=("$(awk -v u="$u" -v s="$s" 'BEGIN { print u + s }')")
    done
    fonts="$(grep -c '(TrueType)"=\|(OpenType)"=' "$WINEPREFIX/system.reg" || true)"
    printf '%s, %s fonts registered: cpu %s s, wall %s s\n' "$(basename "$exe")" "$fonts" \
      "$(printf '%s\n' "${cpu[@]}" | median)" "$(printf '%s\n' "${wall[@]}" | median)"
  done
done
