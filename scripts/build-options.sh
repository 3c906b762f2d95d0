# What every build of vorntext passes CMake besides its own options, sourced by the
# scripts that build, from the clone's root: compilers through ccache where the
# machine has it (the set-up installs it), its cache outside the clone. Paths under
# the clone are hashed relative to it (base_dir; CMakeLists.txt maps the debug
# information's paths alike), so that any clone of the same sources, wherever it
# stands, is served from the cache.
compiler_cache=()
if command -v ccache >/dev/null 2>&1; then
  compiler_cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$(pwd)"
fi
