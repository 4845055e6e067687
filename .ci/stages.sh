# What the stages of .ci/run share (sourced): each stage runs timed and its verdict is
# written down, and so is each check the script makes itself, for .ci/summary.py to count
# with the stages' JUnit files at the end. All of it lands in build/ci: stages.tsv,
# checks.tsv (tab-separated) and logs/.
CI_RESULTS=build/ci
rm -rf "$CI_RESULTS"
mkdir -p "$CI_RESULTS/logs"
: >"$CI_RESULTS/stages.tsv"
: >"$CI_RESULTS/checks.tsv"
current_stage=""

# stage <name> <function> [<JUnit file>...]: runs the function in a shell of its own that
# stops at its first failure, and writes down the stage's verdict, time and the JUnit files
# its tests write (removed first, so that a file left from an earlier run never counts).
stage() {
  local name=$1 run=$2
  shift 2
  rm -f "$@"
  current_stage=$name
  echo "=== $name"
  local start=$SECONDS
  (set -euo pipefail; "$run")
  local status=$? verdict=passed
  ((status == 0)) || verdict=failed
  local seconds=$((SECONDS - start))
  echo "=== $name: $verdict in $seconds s"
  local line="$name"$'\t'"$verdict"$'\t'"$seconds"
  for file in "$@"; do line+=$'\t'"$file"; done
  echo "$line" >>"$CI_RESULTS/stages.tsv"
}

# check <name> <command...>: a check of the script's own, counted as a test of its stage.
check() {
  local name=$1 verdict=passed
  shift
  "$@" || verdict=failed
  echo "$current_stage"$'\t'"$name"$'\t'"$verdict" >>"$CI_RESULTS/checks.tsv"
  echo "$verdict: $name"
  [[ $verdict == passed ]]
}

# needs <command> <package>: a stage that cannot run without the command fails, naming it.
needs() {
  if ! command -v "$1" >/dev/null 2>&1; then
    echo "FAILED: CI needs $1 (Debian package $2), which is not installed"
    return 1
  fi
}

# logged <log> <command...>: runs the command into the log, and shows the log if it fails.
logged() {
  local log=$1
  shift
  if ! "$@" </dev/null >"$log" 2>&1; then
    echo "FAILED: $*; its log ($log):"
    cat "$log"
    return 1
  fi
}
