#!/usr/bin/env bash
# Ctrl+C typed into a Wine console (a pseudo-terminal, as `script` gives one) in the
# middle of a long batch: the previous macro stays, no temporary file is left, and the
# run ends with STATUS_CONTROL_C_EXIT (0xC000013A; a POSIX shell sees its low byte, 58).
# Run by CTest in the Windows build, with WINEPREFIX set; $1 is vorntext.exe.
set -euo pipefail
exe="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
{
  printf 'x\nDejaVu Sans\n10\n0.5\n2\n60000\n'
  for ((i = 0; i < 60000; ++i)); do printf 'P-%d-A8B\n%d 0 0\n%d -10 0\n0\n20\n' $((1000 + i)) $i $i; done
} > "$work/VornText.dat"
printf '$p the previous macro\r\n' > "$work/VornText.mac"
# Long enough for Wine to start and the run to be well into the batch (about 2,000
# labels a second here), far from its end.
output="$( (sleep 8; printf '\003'; sleep 5) |
  PDMSUSER="Z:${work//\//\\}" timeout 120 script -qec "wine '$exe' > /dev/null; echo \"status \$?\"" /dev/null)"
failed=0
check() {
  if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1"; failed=1; fi
}
check "the run ended with STATUS_CONTROL_C_EXIT" '[[ "$output" == *"status 58"* ]]'
check "the previous macro stayed" '[ "$(cat "$work/VornText.mac")" = "\$p the previous macro"$'"'"'\r'"'"' ]'
check "no temporary file was left" '[ "$(ls "$work")" = "$(printf "VornText.dat\nVornText.mac")" ]'
echo "$output" | tail -n 2
if ((failed)); then echo "0 passed, 1 failed"; exit 1; fi
echo "1 passed, 0 failed"
