#!/usr/bin/env bash
# Installs what is missing, builds vorntext and runs every test through CTest: the
# suite in an ordinary build; the same suite built with clang's AddressSanitizer and
# UndefinedBehaviorSanitizer, in one build with the fuzzers, and a bounded run of each
# fuzzer side by side (the job reader; the text path from a job text to its macro; the
# preview's reader of macros); and the Windows build with its tests under Wine
# (scripts/windows.sh). FUZZ_SECONDS (default 60) is the processor time of each fuzzing
# run, 0 skips them; WINDOWS=0 skips the Windows build. Compilers run through ccache,
# whose cache (~/.cache/ccache) outlives the clone: a machine that has run this before
# rebuilds little.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
source scripts/build-options.sh
jobs="$(nproc)"

echo "== the layering rule (docs/architecture.md)"
bash scripts/check-layers.sh

echo "== ordinary build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${compiler_cache[@]}" >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== sanitizer build (clang: ASan + UBSan), the suite and the fuzzers"
cmake -S . -B build-sanitize -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORNTEXT_FUZZ=ON \
  -DVORNTEXT_BENCH=OFF "${compiler_cache[@]}" >/dev/null
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

fuzz_seconds="${FUZZ_SECONDS:-60}"
if [ "$fuzz_seconds" -gt 0 ]; then
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' EXIT
  # New findings land in build-sanitize/findings/: keep each crash input in
  # tests/fuzz/<target>-regressions/ once it is fixed.
  mkdir -p build-sanitize/findings
  # The three run side by side, each as long as it takes to get the processor time of
  # FUZZ_SECONDS alone (3 fuzzers on 2 cores: half as long again).
  targets=(job_reader:4096 text_path:256 preview:16384)
  cores=$(( jobs < ${#targets[@]} ? jobs : ${#targets[@]} ))
  fuzz_time=$(( fuzz_seconds * ${#targets[@]} / cores ))
  echo "== fuzzing the job reader, the text path and the preview side by side for ${fuzz_time}s"
  # Each target's longest input: a job file of a few items; one text line; a macro of a
  # few texts. A preview that takes more than 10 s on one input is a finding too.
  pids=()
  for target in "${targets[@]}"; do
    name="${target%%:*}"
    kind="${name%%_*}"
    mkdir -p "$scratch/$name"
    ./build-sanitize/tests/fuzz/"${name}_fuzz" -max_total_time="$fuzz_time" -max_len="${target##*:}" -timeout=10 \
      -artifact_prefix=build-sanitize/findings/ -print_final_stats=1 \
      "$scratch/$name" "tests/fuzz/$kind-corpus" "tests/fuzz/$kind-regressions" > "$scratch/$name.log" 2>&1 &
    pids+=("$!")
  done
  found=0
  for i in "${!targets[@]}"; do
    name="${targets[$i]%%:*}"
    if wait "${pids[$i]}"; then said="no finding"; else said="a finding (build-sanitize/findings/)"; found=1; fi
    echo "-- fuzzing the ${name//_/ }: $said"
    tail -n 12 "$scratch/$name.log"
  done
  [ "$found" = 0 ]
fi

if [ "${WINDOWS:-1}" != 0 ]; then
  echo "== Windows build, tested under Wine"
  bash scripts/windows.sh --test
fi
