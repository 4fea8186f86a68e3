#!/usr/bin/env bash
# ./test's report (scripts/ctest-short) on a small project of its own:
# every line under 120 characters however long the tests' names, one line a
# test, ctest's exit status kept, and at the end each failed test's name
# with the first 15 lines of its output.
set -euo pipefail
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
work=$(mktemp -d "${TMPDIR:-/tmp}/scrollfire-ctest.XXXXXX")
trap 'rm -rf "$work"' EXIT
report="$SOURCE_DIR/scripts/ctest-short"

long=$(printf 'a_long_name_%.0s' $(seq 30))
mkdir "$work/project"
cat >"$work/project/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.20)
project(report NONE)
enable_testing()
add_test(NAME passes.$long COMMAND sh -c "echo fine")
add_test(NAME "cases/kind.fails/odd_one  # GetParam() = 72-byte object <00-81 71-2D $long>"
  COMMAND sh -c "for i in \$(seq 1 30); do echo \"output line \$i\"; done; exit 1")
add_test(NAME fails.quietly COMMAND sh -c "exit 3")
EOF
cmake -S "$work/project" -B "$work/build" >/dev/null

status=0
"$report" "$work/build" -j 2 >"$work/out" 2>&1 || status=$?
[ "$status" -eq 8 ] || fail "the report ended with status $status, not ctest's 8: $(cat "$work/out")"
too_long=$(awk 'length($0) >= 120' "$work/out")
[ -z "$too_long" ] || fail "lines of 120 characters or more: $too_long"
grep -q '^ *[0-9]/3  Passed .* passes\.a_long_name_' "$work/out" || fail "no line for the passing test: $(cat "$work/out")"
! grep -q 'Start ' "$work/out" || fail "the start of each test is shown"
! grep -q 'GetParam' "$work/out" || fail "the parameter's decoration is shown"

# After ctest's own summary: each failed test, then its first 15 lines.
summary=$(sed -n '/^ctest-short: 2 tests failed/,$p' "$work/out")
[ -n "$summary" ] || fail "no summary of the failed tests: $(cat "$work/out")"
grep -qx 'cases/kind.fails/odd_one:' <<<"$summary" || fail "the failed test is not named: $summary"
grep -qx '    output line 15' <<<"$summary" || fail "the failed test's 15th line is missing: $summary"
! grep -q 'output line 16' <<<"$summary" || fail "more than 15 lines of output are shown: $summary"
grep -qx 'fails.quietly:' <<<"$summary" || fail "the quiet failure is not named: $summary"

# All passing: status 0, no summary.
"$report" "$work/build" -R '^passes' >"$work/out" 2>&1 || fail "a passing run ended with status $?"
! grep -q 'ctest-short:' "$work/out" || fail "a summary after a passing run: $(cat "$work/out")"
echo "ctest's output in short lines, its status kept, the failures with their output at the end"
