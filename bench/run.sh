#!/bin/sh
# Every benchmark of the program, on one build: builds what they need, runs
# them and prints the table "figure | measured | target | PASS/FAIL".
#
#   bench/run.sh BUILD_DIR [tableau.py options: --tours N, --rows N, --strict ...]
#
# Needs Xvfb (package xvfb) for the figures under X and strace (package
# strace) for the processes and connections of the start-up.
set -eu
if [ $# -lt 1 ]; then
    echo "usage: $0 BUILD_DIR [options of bench/tableau.py]" >&2
    exit 2
fi
build=$1
shift
cmake --build "$build" --target benchmarks --parallel "${JOBS:-2}"
exec python3 "$(dirname "$0")/tableau.py" "$build" "$@"
