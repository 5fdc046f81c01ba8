#!/usr/bin/env bash
# Builds everything and runs every test headless.
#
#   scripts/test.sh [--sanitizers | --no-sanitizers]
#
# After the normal tests pass, the tests are built and run again under
# AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer
# (scripts/test-sanitizers.sh, build folder build-sanitize). That pass runs
# when CI=true or VELO_SANITIZERS=1 or with --sanitizers; --no-sanitizers or
# VELO_SANITIZERS=0 skips it. A plain local run skips it.
set -euo pipefail
cd "$(dirname "$0")/.."

sanitizers=${VELO_SANITIZERS:-}
[ -z "$sanitizers" ] && [ "${CI:-}" = "true" ] && sanitizers=1
for arg in "$@"; do
  case "$arg" in
    --sanitizers) sanitizers=1 ;;
    --no-sanitizers) sanitizers=0 ;;
    *) echo "usage: $0 [--sanitizers | --no-sanitizers]" >&2; exit 2 ;;
  esac
done

phase_start=$SECONDS
phase() {
  echo "== $1: $((SECONDS - phase_start)) s"
  phase_start=$SECONDS
}

# poppler-utils and mupdf-tools: the print test reads its PDFs back with
# pdftotext and with mutool; fonts-freefont-otf: a font with CFF outlines.
scripts/setup-deps.sh poppler-utils mupdf-tools fonts-freefont-otf
# Compiler cache entries keyed by paths inside the checkout, so another clone
# of the same sources reuses them.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -- -j"$(nproc)"
phase "build"
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")
phase "tests"

if [ "${sanitizers:-0}" = "1" ]; then
  scripts/test-sanitizers.sh build-sanitize
  phase "sanitizer build and tests"
fi
