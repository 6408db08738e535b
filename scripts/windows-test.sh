#!/usr/bin/env bash
# Runs the cross-built Windows tests under Wine, then compares the pixels they
# drew with the same scenes drawn by our layer.
#   scripts/windows-test.sh WINDOWS_BUILD_DIR LINUX_BUILD_DIR
# Wine gets a fresh prefix inside the Windows build directory. The drawing
# suites run without any display; the rest run on an Xvfb server of their own.
# Passing tests print nothing but the summaries (scripts/quiet_ctest.sh).
set -euo pipefail
windows_build=$(realpath "$1")
linux_build=$(realpath "$2")

export WINEPREFIX="$windows_build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$WINEPREFIX" "$windows_build/gdi-dump"
mkdir -p "$windows_build/gdi-dump"

trap 'wineserver -k 2>/dev/null || true' EXIT

# Names the tests that a run skipped, with the reason each gives, from the
# log CTest keeps of its last run (a passing run prints nothing else).
report_skipped() {
  awk '/ Skipped$/ { getline reason }
       /^\[  SKIPPED \] [^ ]+ \(/ { print "windows-test: skipped " $4 ": " reason; reason = "" }' \
    "$windows_build/Testing/Temporary/LastTest.log"
}

started=$(date +%s)
env -u DISPLAY wineboot -i >/dev/null 2>&1
echo "windows-test: fresh Wine prefix in $(( $(date +%s) - started )) s"

ORVALUME_GDI_DUMP=$(winepath -w "$windows_build/gdi-dump") \
  bash "$(dirname "$0")/quiet_ctest.sh" --test-dir "$windows_build" -R '_no_display$'
report_skipped
# Wine's desktop process outlives a test by a few seconds and keeps the
# display it started with: end it before the tests that open windows.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
# xvfb-run gives the tests that open windows an X server of their own.
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
  bash "$(dirname "$0")/quiet_ctest.sh" --test-dir "$windows_build" -R '_windows$'
report_skipped
echo "windows-test: Wine tests done after $(( $(date +%s) - started )) s"

ORVALUME_GDI_REFERENCE="$windows_build/gdi-dump" \
  "$linux_build/orvalume_tests" --gtest_filter='GdiDifferential.*' --gtest_brief=1
