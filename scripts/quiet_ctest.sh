#!/usr/bin/env bash
# Runs ctest with the given arguments and prints what a person reads: the full
# output of every test that did not pass, and ctest's summary. A passing test
# prints nothing (ctest would print two lines for each).
set -euo pipefail
ctest --output-on-failure "$@" |
  grep -Ev '^ +Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* +Passed +[0-9.]+ sec$'
