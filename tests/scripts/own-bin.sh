# Sourced by the script tests that run the build's programs beside the rest of the suite. The
# programs keep their files beside themselves (the console's Sablink.ini and data logs, the
# tool's log.txt and device files), and the suite's own tests write those in the build's bin/
# meanwhile; so these tests run the programs from a folder of their own, whose bin/ holds links
# to the build's programs, made afresh for each run (a rebuilt program is a new file).
#   own_build <build folder> <folder>: <folder>/bin and <folder>/CMakeCache.txt, as in a build
own_build() {
  local build=$1 own=$2 file
  rm -rf "$own" && mkdir -p "$own/bin" || return 1
  cp "$build/CMakeCache.txt" "$own/" || return 1
  for file in "$build"/bin/*.exe "$build"/bin/*.dll; do
    ln "$file" "$own/bin/" 2>/dev/null || cp "$file" "$own/bin/" || return 1
  done
}
