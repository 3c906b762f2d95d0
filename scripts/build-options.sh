# What every build of vorntext passes CMake besides its own options, sourced by the
# scripts that build: compilers through ccache where the machine has it (the set-up
# installs it), its cache outside the clone.
compiler_cache=()
if command -v ccache >/dev/null 2>&1; then
  compiler_cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
