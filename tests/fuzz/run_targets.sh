#!/usr/bin/env bash
# Runs each fuzz target of a fuzz build (cmake --preset fuzz && cmake --build --preset fuzz)
# for a fixed time, on a scratch copy of its seed corpus: target fuzz_<name> on
# tests/fuzz/corpus/<name>. New inputs go to the copy, never into the source tree.
#
# Usage: tests/fuzz/run_targets.sh <fuzz build folder> <seconds per target>
#
# An input that crashes a target, breaks a property or hangs it fails the run. It is kept as
# <build>/fuzz-crashes/<target>/<kind>-<hash> and printed in the log (base64), so the log
# alone is enough to replay it: base64 -d > input; <build>/tests/fuzz/<target> input
# Each target's verdict is also written in JUnit's form to <build>/fuzz-targets.xml.
set -uo pipefail
build=$(realpath "$1")
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
crashes=$build/fuzz-crashes
failures=0
verdicts=()  # fuzz_<name>:passed or fuzz_<name>:failed, for the JUnit file

for corpus in "$here"/corpus/*/; do
  name=$(basename "$corpus")
  target=$build/tests/fuzz/fuzz_$name
  if [[ ! -x $target ]]; then
    echo "FAIL fuzz_$name: $target is not built"
    failures=$((failures + 1))
    verdicts+=("fuzz_$name:failed")
    continue
  fi
  work=$build/fuzz-work/$name
  log=$build/fuzz-logs/$name.log
  rm -rf "$work" "$crashes/fuzz_$name"
  mkdir -p "$work" "$crashes/fuzz_$name" "$(dirname "$log")"
  cp "$corpus"* "$work/"
  # -timeout: an input that runs longer than this is a hang; the run's own time is fixed.
  if "$target" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
       -artifact_prefix="$crashes/fuzz_$name/" "$work" </dev/null >"$log" 2>&1; then
    echo "ok   fuzz_$name: ${seconds} s, $(ls "$work" | wc -l) inputs in the corpus copy," \
         "$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs"
    verdicts+=("fuzz_$name:passed")
    continue
  fi
  failures=$((failures + 1))
  verdicts+=("fuzz_$name:failed")
  echo "FAIL fuzz_$name; the end of its log ($log):"
  tail -n 60 "$log"
  for input in "$crashes/fuzz_$name"/*; do
    [[ -f $input ]] || continue
    echo "the input, kept as $input, in base64:"
    base64 "$input"
  done
done

{
  echo '<?xml version="1.0" encoding="UTF-8"?>'
  echo "<testsuite name=\"fuzz targets\" tests=\"${#verdicts[@]}\" failures=\"$failures\">"
  for verdict in "${verdicts[@]}"; do
    echo "  <testcase name=\"${verdict%:*}\" time=\"$seconds\">"
    [[ ${verdict##*:} == failed ]] && echo "    <failure message=\"see the log\"/>"
    echo "  </testcase>"
  done
  echo "</testsuite>"
} >"$build/fuzz-targets.xml"

if ((failures)); then
  echo "fuzz targets failed: $failures"
  exit 1
fi
