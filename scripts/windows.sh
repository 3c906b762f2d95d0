#!/usr/bin/env bash
# Builds vorntext for Windows on Debian, packs it, and with --test runs the tests
# against the Windows programs under Wine.
#
#   1. Installs what is missing: the MinGW-w64 cross compilers, Wine, Ninja, Debian's
#      GoogleTest sources, and a deb-src entry for bookworm so that apt-get can fetch
#      Debian's source packages.
#   2. Builds FreeType, Open CASCADE, Clipper, HarfBuzz and GoogleTest for Windows, static, from
#      Debian's own source packages (Debian's patches applied), into a cache outside
#      the clone:
#        ${VORNTEXT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vorntext-windows}
#      once per machine and recipe (the options below, the toolchain and the unity-build
#      exclusions): about 10 minutes on 2 cores the first time, nothing afterwards.
#      Remove the folder to build them again from scratch.
#   3. Builds our own tree with our own CMake into build-windows/ (the programs
#      build-windows/app/vorntext.exe and build-windows/preview/vorntext-preview.exe and
#      the tests), and packs dist/vorntext-VERSION-windows-x64.zip: both programs,
#      INSTALL.txt, THIRD-PARTY-NOTICES.txt (notices and full licence texts) and relink/
#      (our object files and the commands that link them with another Open CASCADE,
#      tried once here).
#   4. --test: runs the tests with CTest, each test program under Wine, in a Wine prefix
#      of its own (build-windows/wine) that sees the test fonts alone, whatever else the
#      machine has, and in which some are registered as Windows registers them: DejaVu
#      Sans and WenQuanYi Micro Hei for all users; DejaVu Serif, DejaVu Sans Mono and
#      FreeSans (PostScript outlines) for the user alone.
set -euo pipefail
shopt -s inherit_errexit  # a failing step inside $( ) stops the script too
cd "$(dirname "$0")/.."
root="$(pwd)"
run_tests=0
[ "${1:-}" = "--test" ] && run_tests=1
jobs="$(nproc)"
started=$SECONDS

cache="${VORNTEXT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vorntext-windows}"
toolchain="$root/cmake/MinGW-w64.cmake"
unity="$root/cmake/windows/OcctUnityBuild.cmake"

say() { echo "windows: $*" >&2; }

# Runs a step with its output in a log; shows the end of the log if it fails.
logged() {
  local log="$1"
  shift
  if ! "$@" > "$log" 2>&1; then
    tail -n 40 "$log" >&2
    say "failed; the whole log is $log"
    return 1
  fi
}

# --- 1. packages ------------------------------------------------------------------
source "$root/scripts/packages.sh"
source "$root/scripts/build-options.sh"
install_packages() {
  local update=0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  if ! grep -rqs "^Types: *deb-src\|^deb-src " /etc/apt/sources.list /etc/apt/sources.list.d/; then
    say "adding a deb-src entry for bookworm (/etc/apt/sources.list.d/vorntext-deb-src.sources)"
    $sudo tee /etc/apt/sources.list.d/vorntext-deb-src.sources >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    update=1
  fi
  install_missing_packages "$update" "${common_packages[@]}" "${windows_packages[@]}"
}

# --- 2. FreeType, Open CASCADE and GoogleTest for Windows ----------------------------
# A source package unpacked with Debian's patches applied: $cache/src/<package>-<version>.
unpack_source() {
  local package="$1" version folder
  version="$(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | sort -V | tail -n 1)"
  folder="$cache/src/$package-$version"
  if [ ! -f "$folder/.unpacked" ]; then
    rm -rf "$folder" "$cache/download"
    mkdir -p "$cache/download" "$cache/src"
    (cd "$cache/download" && logged "$cache/logs/source-$package.log" apt-get source --download-only "$package=$version")
    logged "$cache/logs/unpack-$package.log" dpkg-source -x "$cache/download/${package}_${version#*:}.dsc" "$folder"
    rm -rf "$cache/download"
    touch "$folder/.unpacked"
  fi
  echo "$folder"
}

# recipe: begin
freetype_options=(
  -DBUILD_SHARED_LIBS=OFF
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
)
# The toolkits vorntext links and what they need themselves (cmake/occt-toolkits.txt);
# everything that would draw on a screen or talk to another library is left out. Eight
# sources to a unity batch, but for those listed in cmake/windows/occt-unity-exclusions.txt.
occt_toolkits="$(sed -n 's/^\(called\|needed\) //p' "$root/cmake/occt-toolkits.txt" | paste -sd ' ')"
occt_options=(
  -DBUILD_LIBRARY_TYPE=Static -DINSTALL_DIR_LAYOUT=Unix
  -DBUILD_MODULE_FoundationClasses=OFF -DBUILD_MODULE_ModelingData=OFF
  -DBUILD_MODULE_ModelingAlgorithms=OFF -DBUILD_MODULE_Visualization=OFF
  -DBUILD_MODULE_ApplicationFramework=OFF -DBUILD_MODULE_DataExchange=OFF
  -DBUILD_MODULE_Draw=OFF -DBUILD_DOC_Overview=OFF
  -DUSE_FREETYPE=ON -DUSE_OPENGL=OFF -DUSE_GLES2=OFF -DUSE_D3D=OFF -DUSE_TK=OFF -DUSE_TCL=OFF
  -DUSE_FREEIMAGE=OFF -DUSE_FFMPEG=OFF -DUSE_OPENVR=OFF -DUSE_TBB=OFF -DUSE_VTK=OFF
  -DUSE_RAPIDJSON=OFF -DUSE_DRACO=OFF -DUSE_XLIB=OFF
  -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8
  # As Debian builds it: the kernel's range checks raise in a release build too, where
  # without them a glyph the kernel fails on (NCollection_Array1::Resize) reads
  # memory it does not own and ends the run.
  -DBUILD_RELEASE_DISABLE_EXCEPTIONS=OFF
)
googletest_options=(-DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON)
# recipe: end

# The recipe's lines and the files they name decide whether a cached build is still
# good: a change to any of them builds anew into another folder.
recipe_id() {
  { sed -n '/^# recipe: begin/,/^# recipe: end/p' "$0"; cat "$toolchain" "$unity" "$root/cmake/windows/occt-unity-exclusions.txt" "$root/cmake/occt-toolkits.txt"; } |
    sha256sum | cut -c1-12
}

build_dependencies() {
  local prefix="$cache/prefix-$(recipe_id)"
  if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    return
  fi
  local step=$SECONDS freetype occt
  mkdir -p "$cache/logs"
  freetype="$(unpack_source freetype)"
  occt="$(unpack_source opencascade)"
  rm -rf "$prefix" "$cache/build"
  mkdir -p "$cache/build"
  say "building $(basename "$freetype") for Windows"
  logged "$cache/logs/freetype.log" cmake -S "$freetype" -B "$cache/build/freetype" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" "${freetype_options[@]}"
  logged "$cache/logs/freetype.log" cmake --build "$cache/build/freetype" -j"$jobs" --target install
  say "building $(basename "$occt") for Windows (about 10 minutes on 2 cores, once per machine)"
  logged "$cache/logs/occt-configure.log" cmake -S "$occt" -B "$cache/build/occt" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PROJECT_OCCT_INCLUDE="$unity" \
    -DBUILD_ADDITIONAL_TOOLKITS="$occt_toolkits" "${occt_options[@]}" \
    -D3RDPARTY_FREETYPE_DIR="$prefix" \
    -D3RDPARTY_FREETYPE_INCLUDE_DIR_ft2build="$prefix/include/freetype2" \
    -D3RDPARTY_FREETYPE_INCLUDE_DIR_freetype2="$prefix/include/freetype2" \
    -D3RDPARTY_FREETYPE_LIBRARY_DIR="$prefix/lib" \
    -D3RDPARTY_FREETYPE_LIBRARY="$prefix/lib/libfreetype.a"
  logged "$cache/logs/occt.log" cmake --build "$cache/build/occt" -j"$jobs" --target install
  say "building GoogleTest for Windows"
  logged "$cache/logs/googletest.log" cmake -S /usr/src/googletest -B "$cache/build/googletest" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
    "${googletest_options[@]}"
  logged "$cache/logs/googletest.log" cmake --build "$cache/build/googletest" -j"$jobs" --target install
  # Header-only libraries from the machine, each linked on its own: the include folder
  # must show no other header of the machine to the cross compiler.
  for headers in fmt spdlog boost; do ln -sfn "/usr/include/$headers" "$prefix/include/$headers"; done
  rm -rf "$cache/build" "$cache/src"
  touch "$prefix/.complete"
  say "dependencies built in $((SECONDS - step)) s into $prefix"
  echo "$prefix"
}

# A library of one source file of a Debian source package, built static into the prefix
# once as lib<name>.a, with its headers in include/<name>/ and its licence (the
# package's copyright) in share/doc/<name>/:
#   build_one_source_library <prefix> <package> <name> <source file> "<headers>" [compiler flags]
# source file and headers (a shell pattern) below the unpacked source.
build_one_source_library() {
  local prefix="$1" package="$2" name="$3" file="$4" headers="$5" source header
  shift 5
  [ -f "$prefix/lib/lib$name.a" ] && return
  say "building $name for Windows"
  source="$(unpack_source "$package")"
  mkdir -p "$cache/build/$name" "$prefix/include/$name" "$prefix/share/doc/$name"
  x86_64-w64-mingw32-g++-posix -O2 "$@" -c "$source/$file" -o "$cache/build/$name/$name.o"
  x86_64-w64-mingw32-ar rcs "$prefix/lib/lib$name.a" "$cache/build/$name/$name.o"
  for header in $headers; do cp "$source"/$header "$prefix/include/$name/"; done
  cp "$source/debian/copyright" "$prefix/share/doc/$name/copyright"
  rm -rf "$cache/build/$name" "$source"
}

# Clipper, one source file; HarfBuzz from its single-file amalgamation, with FreeType's
# functions (hb-ft), its public headers as installed.
build_clipper() { build_one_source_library "$1" libpolyclipping polyclipping cpp/clipper.cpp "cpp/clipper.hpp"; }
build_harfbuzz() {
  build_one_source_library "$1" harfbuzz harfbuzz src/harfbuzz.cc "src/hb.h src/hb-*.h" \
    -DHAVE_FREETYPE=1 -I"$1/include/freetype2" -w
}

# --- 3. our tree, the zip ---------------------------------------------------------
wine_prefix="$root/build-windows/wine"
# Wine shows Windows programs the machine's fonts as fontconfig lists them: through a
# configuration of the tests' own, only the test fonts' files (write_wine_fonts).
wine_fonts="$root/build-windows/wine-fonts.conf"
wine_env=(env "WINEPREFIX=$wine_prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" "FONTCONFIG_FILE=$wine_fonts")

build_ours() {
  local prefix="$1" step=$SECONDS
  say "building vorntext for Windows into build-windows/"
  cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DVORNTEXT_WINDOWS_PREFIX="$prefix" -DVORNTEXT_TESTS=ON -DVORNTEXT_BENCH=OFF "${compiler_cache[@]}" \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=$(IFS=';'; echo "${wine_env[*]};wine")" >/dev/null
  cmake --build build-windows -j"$jobs"
  say "built in $((SECONDS - step)) s"
}

# The licence of every library built into the programs, from the Debian packages
# they were built from (their copyright files hold the licence texts); $1 is the
# prefix, which holds Clipper's from its source package.
third_party_notices() {
  local entry name package
  echo "vorntext for Windows links these libraries statically. Their copyright notices"
  echo "and licences follow, as the Debian packages they were built from give them."
  for entry in "Open CASCADE Technology:libocct-foundation-7.6" "FreeType:libfreetype6" "fmt:libfmt-dev" \
               "spdlog:libspdlog-dev" "Boost:libboost1.74-dev" "MinGW-w64 runtime:mingw-w64-x86-64-dev" \
               "GCC runtime (libstdc++, libgcc):gcc-mingw-w64-x86-64-posix-runtime" \
               "Clipper:$1/share/doc/polyclipping" "HarfBuzz:$1/share/doc/harfbuzz"; do
    name="${entry%%:*}"
    package="${entry#*:}"
    printf '\n%s\n%s\n\n' "$name" "$(printf '%*s' ${#name} '' | tr ' ' '=')"
    case "$package" in
      /*) cat "$package/copyright" ;;
      *) cat "/usr/share/doc/$package/copyright" ;;
    esac
  done
  # The copyright files name these licences by their Debian path; their full texts.
  for licence in LGPL-2.1 GPL-2 GPL-3; do
    printf '\n%s\n%s\n\n' "Full text: $licence" "$(printf '%*s' $((11 + ${#licence})) '' | tr ' ' '=')"
    cat "/usr/share/common-licenses/$licence"
  done
}

# What the LGPL asks of a program linked statically with Open CASCADE (and FreeType):
# its own object files and the commands that link them, so that a user can link them
# with a modified Open CASCADE. Each file of ours on a link line is copied below
# relink/, the kernel's libraries stand as ${OCCT_LIB}.
relink_kit() {
  local prefix="$1" kit="$2" target command
  # Clipper and HarfBuzz are not Open CASCADE's: their libraries come with the kit.
  mkdir -p "$kit/lib"
  cp "$prefix/lib/libpolyclipping.a" "$prefix/lib/libharfbuzz.a" "$kit/lib/"
  {
    echo "# Links vorntext.exe and vorntext-preview.exe again, from the object files of"
    echo "# this folder and the static libraries of an Open CASCADE Technology 7.6.3 (and"
    echo "# FreeType) built with MinGW-w64 (x86_64, POSIX threads) in OCCT_LIB."
    echo 'OCCT_LIB="${OCCT_LIB:?set OCCT_LIB to the folder of libTKernel.a}"'
    echo 'CXX="${CXX:-x86_64-w64-mingw32-g++-posix}"'
    for target in app/vorntext.exe preview/vorntext-preview.exe; do
      command="$(ninja -C build-windows -t commands "$target" | tail -n 1)"
      command="${command#*&& }"
      for file in $command; do
        case "$file" in
          *.obj|*.res|*.a)
            if [ -f "build-windows/$file" ]; then
              mkdir -p "$kit/$(dirname "$file")"
              # Without the debug information, which links the same code.
              x86_64-w64-mingw32-strip --strip-debug -o "$kit/$file" "build-windows/$file"
            fi ;;
        esac
      done
      command="$(sed -e "s|$prefix/lib/libpolyclipping.a|lib/libpolyclipping.a|g" \
                     -e "s|$prefix/lib/libharfbuzz.a|lib/libharfbuzz.a|g" -e "s|$prefix/lib|\${OCCT_LIB}|g" \
                     -e 's|^[^ ]*g++[^ ]* |"$CXX" |' \
                     -e 's| -Wl,--out-implib,[^ ]*||' <<<"$command")"
      echo "$command"
    done
  } > "$kit/relink.sh"
}

pack() {
  local prefix="$1" staging="build-windows/dist/vorntext" version zip
  version="$(sed -n 's/^project(vorntext VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
  zip="vorntext-$version-windows-x64.zip"
  rm -rf build-windows/dist
  mkdir -p "$staging" dist
  x86_64-w64-mingw32-strip -o "$staging/vorntext.exe" build-windows/app/vorntext.exe
  x86_64-w64-mingw32-strip -o "$staging/vorntext-preview.exe" build-windows/preview/vorntext-preview.exe
  sed 's/$/\r/' docs/windows-install.txt > "$staging/INSTALL.txt"
  third_party_notices "$prefix" | sed 's/$/\r/' > "$staging/THIRD-PARTY-NOTICES.txt"
  relink_kit "$prefix" "$staging/relink"
  # The kit must link: once here against the kernel just built, then its outputs go.
  (cd "$staging/relink" && OCCT_LIB="$prefix/lib" bash relink.sh) ||
    { echo "windows: the relink kit does not link" >&2; exit 1; }
  rm -f "$staging/relink/app/vorntext.exe" "$staging/relink/preview/vorntext-preview.exe"
  grep -q "GNU LESSER GENERAL PUBLIC LICENSE" "$staging/THIRD-PARTY-NOTICES.txt" ||
    { echo "windows: THIRD-PARTY-NOTICES.txt lacks the LGPL's text" >&2; exit 1; }
  rm -f dist/vorntext-*windows-x64.zip
  (cd build-windows/dist && zip -qr "$root/dist/$zip" vorntext)
  say "packed dist/$zip"
}

# --- 4. the tests under Wine ---------------------------------------------------------
# The tests' font set under Wine, whatever else the machine has installed: the files of
# the test fonts' packages (scripts/packages.sh), linked into a folder of their own that
# is fontconfig's only one. Wine reads every file of fontconfig's folders itself, so a
# <selectfont> rule would not narrow the set.
write_wine_fonts() {
  local folder="$root/build-windows/wine-fonts" file
  rm -rf "$folder"
  mkdir -p "$folder"
  dpkg-query -L "${test_fonts[@]}" | grep -E '\.(ttf|ttc|otf)$' | while read -r file; do
    ln -s "$file" "$folder/"
  done
  {
    echo '<?xml version="1.0"?>'
    echo '<fontconfig>'
    echo "  <dir>$folder</dir>"
    echo "  <cachedir>$root/build-windows/wine-fontconfig</cachedir>"
    echo '</fontconfig>'
  } > "$wine_fonts"
}

prepare_wine() {
  write_wine_fonts
  # Wine keeps in the prefix's registry every font it was once shown: a prefix that any
  # Wine process saw the host's fonts in is made anew (the marker's name changes with
  # that rule).
  if [ ! -f "$wine_prefix/.vorntext-test-fonts-only" ]; then
    say "making the Wine prefix build-windows/wine"
    rm -rf "$wine_prefix"
    logged "$root/build-windows/wineboot.log" "${wine_env[@]}" wineboot --init
    "${wine_env[@]}" wineserver -w
    touch "$wine_prefix/.vorntext-test-fonts-only"
  fi
  local machine='HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts'
  local user='HKCU\Software\Microsoft\Windows NT\CurrentVersion\Fonts'
  # The test fonts by their links in the folder Wine reads (write_wine_fonts), so that
  # each has one path.
  local fonts
  fonts="Z:$(tr / '\\' <<< "$root/build-windows/wine-fonts")"
  # Value names of our own: Wine keeps entries of its own under the usual names.
  "${wine_env[@]}" wine reg add "$machine" /v "vorntext test: DejaVu Sans (TrueType)" /t REG_SZ \
    /d "$fonts\\DejaVuSans.ttf" /f >/dev/null 2>&1
  "${wine_env[@]}" wine reg add "$machine" /v "vorntext test: WenQuanYi Micro Hei (TrueType)" /t REG_SZ \
    /d "$fonts\\wqy-microhei.ttc" /f >/dev/null 2>&1
  "${wine_env[@]}" wine reg add "$machine" /v "vorntext test: cmr10 LyX (TrueType)" /t REG_SZ \
    /d "$fonts\\cmr10.ttf" /f >/dev/null 2>&1
  # Fonts of the user alone: some by their full path, one by its name in the user's
  # fonts folder. FreeSans has PostScript outlines. (Wine also shows every test font to
  # Windows programs, AR PL UKai CN among them.)
  "${wine_env[@]}" wine reg add "$user" /v "vorntext test: DejaVu Serif (TrueType)" /t REG_SZ \
    /d "$fonts\\DejaVuSerif.ttf" /f >/dev/null 2>&1
  "${wine_env[@]}" wine reg add "$user" /v "vorntext test: FreeSans (OpenType)" /t REG_SZ \
    /d "$fonts\\FreeSans.otf" /f >/dev/null 2>&1

  local userFonts
  userFonts="$(find "$wine_prefix/drive_c/users" -maxdepth 3 -type d -path '*/AppData/Local' | head -n 1)/Microsoft/Windows/Fonts"
  mkdir -p "$userFonts"
  cp /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf "$userFonts/"
  "${wine_env[@]}" wine reg add "$user" /v "vorntext test: DejaVu Sans Mono (TrueType)" /t REG_SZ \
    /d "DejaVuSansMono.ttf" /f >/dev/null 2>&1
  # And one in a folder whose name is beyond ASCII, as under C:\users\张工 (Wine reads
  # the command line in the host's UTF-8).
  mkdir -p "$wine_prefix/drive_c/字体 café"
  cp /usr/share/fonts/opentype/freefont/FreeSerif.otf "$wine_prefix/drive_c/字体 café/"
  LC_ALL=C.UTF-8 "${wine_env[@]}" wine reg add "$user" /v "vorntext test: FreeSerif (OpenType)" /t REG_SZ \
    /d 'C:\字体 café\FreeSerif.otf' /f >/dev/null 2>&1
  "${wine_env[@]}" wineserver -w
}

# A zh_CN locale of our own, so that Wine runs a test in code page 936 as a Chinese
# Windows does (the tests' CMake file names it).
prepare_locale() {
  local locales="$root/build-windows/locale"
  if [ ! -d "$locales/zh_CN.UTF-8" ]; then
    mkdir -p "$locales"
    logged "$root/build-windows/localedef.log" localedef -i zh_CN -f UTF-8 "$locales/zh_CN.UTF-8" || true
  fi
}

run_tests() {
  local step=$SECONDS
  prepare_wine
  prepare_locale
  say "running the tests under Wine"
  # Wine's own processes (services.exe, explorer.exe, ...), started by the first Wine
  # program, keep its output open as long as the wineserver runs, and CTest waits for a
  # test's output as for the test: the first test held one of the two slots to the end.
  # So a wineserver that outlives a pause of 30 s and Wine's processes are started
  # beforehand, with no output of any test.
  "${wine_env[@]}" wineserver -p30 </dev/null >/dev/null 2>&1
  "${wine_env[@]}" wine cmd /c exit </dev/null >/dev/null 2>&1
  ctest --test-dir build-windows --output-on-failure -j"$jobs"
  "${wine_env[@]}" wineserver -k 2>/dev/null || true
  say "tests ran in $((SECONDS - step)) s"
}

install_packages
prefix="$(build_dependencies)"
build_clipper "$prefix"
build_harfbuzz "$prefix"
build_ours "$prefix"
pack "$prefix"
if ((run_tests)); then run_tests; fi
say "done in $((SECONDS - started)) s"
