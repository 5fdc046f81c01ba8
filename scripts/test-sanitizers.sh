#!/usr/bin/env bash
# Builds the tests with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer in their own build folder and runs them all headless.
#
#   scripts/test-sanitizers.sh [build-folder] [test-regex]
#
# build-folder defaults to build-sanitize; test-regex (a CTest -R pattern, for
# example 'tst_core|tst_sync') limits the build and the run to those tests.
#
# Any sanitizer report fails the run. The suppression files hold leaks and
# reports inside Qt and system libraries only, never in the program's own code.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${1:-build-sanitize}
only=${2:-tst_}
jobs=$(nproc)

# Same compiler cache keys as the normal build, so clones share entries.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"

# Clang 14 checks the function type of indirect calls (-fsanitize=function),
# which coroutine resumption does not satisfy: that one check is off.
# -O1 with line tables only: the cheapest build that still gives readable
# stacks; full debug info and -O2 roughly double the compile time.
flags="-fsanitize=address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null

# Qt is built without frame pointers: the slow unwinder gives whole stacks
# for allocations made inside it, which the leak suppressions need.
export ASAN_OPTIONS="detect_leaks=1:fast_unwind_on_malloc=0:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=0:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$root/scripts/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$root/scripts/sanitizers/ubsan.supp"

# Only what the tests need: the test programs (and what they depend on). The
# build runs instrumented helpers (the content generator), so the options
# above are already set.
mapfile -t targets < <(ninja -C "$build" -t targets all | sed -n 's/^\(tst_[A-Za-z0-9_]*\): .*/\1/p' | sort -u | grep -E "$only")
if [ ${#targets[@]} -eq 0 ]; then
  echo "No test program matches '$only'" >&2
  exit 1
fi
# tst_instance runs the installed program (itself instrumented then).
if printf '%s\n' "${targets[@]}" | grep -qx tst_instance; then
  targets+=(velorin velo_icons)
fi
start=$SECONDS
ninja -C "$build" -j"$jobs" "${targets[@]}"
echo "== sanitized build: $((SECONDS - start)) s"

start=$SECONDS
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs" --timeout 900 -R "$only"
echo "== sanitized tests: $((SECONDS - start)) s"
