#!/usr/bin/env bash
# Ctrl+C typed into a Wine console (a pseudo-terminal, as `script` gives one) in the
# middle of a long batch: the previous macro stays, no temporary file is left, and the
# run ends with STATUS_CONTROL_C_EXIT (0xC000013A; a POSIX shell sees its low byte, 58).
# Run by CTest in the Windows build, with WINEPREFIX set; $1 is vorntext.exe.
# The keystroke waits for the run's own progress, not for a fixed time: on a loaded
# machine Wine may take many seconds to start.
set -euo pipefail
exe="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
folder="$work/folder"
mkdir "$folder"
{
  printf 'x\nDejaVu Sans\n10\n0.5\n2\n60000\n'
  for ((i = 0; i < 60000; ++i)); do printf 'P-%d-A8B\n%d 0 0\n%d -10 0\n0\n20\n' $((1000 + i)) $i $i; done
} > "$folder/VornText.dat"
printf '$p the previous macro\r\n' > "$folder/VornText.mac"

# Types Ctrl+C once the temporary macro holds a few hundred labels (the batch is well
# under way, far from its end), then keeps the console's input open until the run ends.
# The waits are long: CTest's own timeout bounds the test. Each step is timed, so that a
# failure tells how far the run had come.
log="$work/steps"
type_ctrl_c() {
  local waited begun=
  for ((waited = 0; waited < 6000; ++waited)); do
    if [ -z "$begun" ] && [ -n "$(find "$folder" -name 'VornText.mac.tmp-*')" ]; then
      begun=1
      echo "$SECONDS s: the temporary macro appeared" >> "$log"
    fi
    if [ -n "$(find "$folder" -name 'VornText.mac.tmp-*' -size +200k 2>/dev/null)" ]; then break; fi
    sleep 0.1
  done
  echo "$SECONDS s: Ctrl+C typed; the folder held: $(ls -s "$folder" | tr '\n' ' ')" >> "$log"
  printf '\003'
  for ((waited = 0; waited < 6000; ++waited)); do
    if [ -e "$work/ended" ]; then break; fi
    sleep 0.1
  done
}
# The console's shell keeps going after an interrupt (a trap, unlike an ignored signal,
# is not inherited by wine), so the run's status is always printed.
output="$(type_ctrl_c |
  PDMSUSER="Z:${folder//\//\\}" timeout 900 script -qec \
    "trap : INT; wine '$exe' > /dev/null; echo \"status \$?\"; touch '$work/ended'" /dev/null)" || true
echo "$SECONDS s: the console closed" >> "$log"
failed=0
check() {
  if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1"; failed=1; fi
}
check "the run ended with STATUS_CONTROL_C_EXIT" '[[ "$output" == *"status 58"* ]]'
check "the previous macro stayed" '[ "$(cat "$folder/VornText.mac")" = "\$p the previous macro"$'"'"'\r'"'"' ]'
check "no temporary file was left" '[ "$(ls "$folder")" = "$(printf "VornText.dat\nVornText.mac")" ]'
echo "console: $(echo "$output" | tail -n 3 | tr -d '\r')"
if ((failed)); then cat "$log"; ls -l "$folder"; echo "0 passed, 1 failed"; exit 1; fi
echo "1 passed, 0 failed"
