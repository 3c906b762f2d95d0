#!/usr/bin/env bash
# The lettering judged against FreeType's own picture of every glyph: each Chinese font
# on GB2312's symbols and level-1 characters, DejaVu Sans on printable ASCII and
# Latin-1, one character per batch item, at heights 5, 20, 50, 100 and 1,000
# (tests/judge/LetteringJudge.h). Prints one table row per font and height: characters
# judged, visibly wrong without a warning, visibly wrong with one, failed, and the
# vertices of their loops. About 20 minutes on 2 cores after the test command's build.
#   HEIGHTS="5 100" bash scripts/judge-lettering.sh   # other heights
#   BINARY=/path/to/vorntext bash scripts/judge-lettering.sh   # another build
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target lettering_judge vorntext >/dev/null
fonts=("WenQuanYi Micro Hei:gb2312" "AR PL UKai CN:gb2312" "AR PL UMing CN:gb2312" "WenQuanYi Zen Hei:gb2312"
       "Noto Sans CJK SC:gb2312" "Noto Serif CJK SC:gb2312" "DejaVu Sans:latin")
echo "| font | height | judged | wrong, no warning | wrong, warned | failed | vertices |"
echo "|---|---|---|---|---|---|---|"
for entry in "${fonts[@]}"; do
  for height in ${HEIGHTS:-5 20 50 100 1000}; do
    line="$(./build/tests/lettering_judge "${entry%%:*}" "$height" "${entry##*:}" ${BINARY:+--binary "$BINARY"} |
            head -n 1)"
    # "F at H: N judged, W visibly wrong without a warning, V with one, X failed, P vertices, ..."
    read -r judged silent warned failed vertices < <(sed -E \
      's/.*: ([0-9]+) judged, ([0-9]+) visibly wrong without a warning, ([0-9]+) with one, ([0-9]+) failed, ([0-9]+) vertices.*/\1 \2 \3 \4 \5/' <<<"$line")
    echo "| ${entry%%:*} | $height | $judged | $silent | $warned | $failed | $vertices |"
  done
done
