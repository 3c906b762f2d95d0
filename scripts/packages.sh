# The Debian packages that vorntext's scripts install, each named once, and the one
# function that installs those missing. Sourced by scripts/setup.sh (the Linux build,
# its tests, fuzzers and benchmark) and scripts/windows.sh (the Windows build and its
# tests under Wine).

# The fonts that the tests of both builds draw with: TrueType Latin and CJK fonts, a
# font of PostScript (CFF) outlines, a CJK font whose contours run both ways, small
# fonts whose every face has a style of its own (cmr10, style "LyX"), and styles of a
# family that are names of their own (DejaVu Sans Condensed). Wine shows the Windows
# tests these and no other font of the machine's.
test_fonts=(fonts-dejavu-core fonts-dejavu-extra fonts-wqy-microhei fonts-freefont-otf fonts-arphic-ukai fonts-lyx)
# The Chinese fonts whose every glyph the lettering is judged on besides (Noto Sans and
# Serif CJK, WenQuanYi Zen Hei, AR PL UMing), and Latin fonts that kern letters with the
# space (Liberation Sans and Serif), which the Linux tests place against HarfBuzz.
judged_fonts=(fonts-noto-cjk fonts-wqy-zenhei fonts-arphic-uming fonts-liberation2)
# Both builds: ccache, the kernel's headers (the Windows build takes only its headers'
# version from them and builds the kernel from source), the header-only libraries,
# GoogleTest's sources, the fonts, and fontTools (Debian's Python), which makes the
# tests' kerned fonts in both builds and the hostile fonts of the Linux tests.
common_packages=(
  cmake ccache libocct-foundation-dev libfreetype-dev libboost-dev libspdlog-dev libfmt-dev googletest python3-fonttools
  "${test_fonts[@]}" "${judged_fonts[@]}"
)
# The Linux build: compilers, the kernel's libraries, fontconfig, HarfBuzz, Clipper, the
# test and benchmark libraries, clang with libFuzzer and valgrind.
linux_packages=(
  g++ make pkg-config
  libocct-modeling-data-dev libocct-modeling-algorithms-dev libocct-visualization-dev
  libocct-data-exchange-dev libocct-ocaf-dev libtbb-dev
  fontconfig libfontconfig-dev libharfbuzz-dev libpolyclipping-dev libacl1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev valgrind
)
# The Windows build: the MinGW-w64 cross compilers and headers, Wine, Ninja, the tools
# that fetch and unpack Debian's source packages, zip, and the locales of the code
# page 936 tests.
windows_packages=(
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev wine wine64 ninja-build
  dpkg-dev xz-utils zip locales
)

# Installs the named packages that are missing; runs `apt-get update` only when
# something is missing or update_first is 1. Quiet when nothing is to be done.
#   install_missing_packages <update_first> <package>...
install_missing_packages() {
  local update="$1" p
  shift
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  ((${#missing[@]})) || ((update)) || return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  ((${#missing[@]})) && echo "installing ${missing[*]}" >&2
  $sudo apt-get update -qq
  if ((${#missing[@]})); then
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
}
