#!/usr/bin/env bash
# The program's answers before any game starts: its options, a bad argument, and no
# terminal to play on, which only the line mode does without.
# Usage: exit_paths.sh <drvorn> <version>
set -u
drvorn=$(realpath "$1")
version=${2//./\\.}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0

# run <name> <expected status> <args...>: runs with no terminal, output into files.
run() {
  local name=$1 expected=$2
  shift 2
  "$drvorn" "$@" </dev/null >"$work/$name.out" 2>"$work/$name.err"
  local status=$?
  if [[ $status -ne $expected ]]; then
    echo "FAIL $name: exit status $status, expected $expected"
    failures=$((failures + 1))
  fi
}

# expect <name> <out|err> <grep pattern>; expect_empty <name> <out|err>.
expect() {
  if ! grep -q -- "$3" "$work/$1.$2"; then
    echo "FAIL $1: its std$2 lacks '$3':"
    cat "$work/$1.$2"
    failures=$((failures + 1))
  fi
}
expect_empty() {
  if [[ -s "$work/$1.$2" ]]; then
    echo "FAIL $1: its std$2 should be empty:"
    cat "$work/$1.$2"
    failures=$((failures + 1))
  fi
}

run version 0 --version
expect version out "^drvorn $version\$"
expect_empty version err

run help 0 --help
expect help out '^Usage: drvorn'
expect help out 'RORUDO.HST'
expect help out '--theme-colours'
expect_empty help err

run short_forms 0 -V
expect short_forms out "^drvorn $version\$"
run short_help 0 -h
expect short_help out '^Usage: drvorn'

# Help wins wherever it stands, over the version and over a line it would refuse.
run help_after_version 0 --version --help
expect help_after_version out '^Usage: drvorn'
expect_empty help_after_version err
run help_after_mistakes 0 --colour now -h
expect help_after_mistakes out '^Usage: drvorn'
expect_empty help_after_mistakes err

run misspelt 2 --hlep
expect misspelt err '^drvorn: unknown option: --hlep$'
expect misspelt err '^Usage: drvorn'
expect_empty misspelt out

run bad_argument 2 --colour
expect bad_argument err '^Usage: drvorn'
expect_empty bad_argument out

run extra_argument 2 --version now
expect extra_argument err '^Usage: drvorn'

run theme_extra 2 --theme-colours now
expect theme_extra err '^Usage: drvorn'

run theme_no_terminal 1 --theme-colours
expect theme_no_terminal err 'needs an interactive terminal'

run no_terminal 1
expect no_terminal err 'needs an interactive terminal'
expect_empty no_terminal out
if [[ $(wc -l <"$work/no_terminal.err") -ne 1 ]]; then
  echo "FAIL no_terminal: the message should be one line"
  failures=$((failures + 1))
fi

# The line mode needs no terminal: with no input at all it shows the title and ends there.
run lines_no_terminal 0 --lines
expect lines_no_terminal out 'D R   V O R N'
expect lines_no_terminal out '^Press Enter$'
expect_empty lines_no_terminal err

if [[ $failures -ne 0 ]]; then
  echo "$failures exit-path checks failed"
  exit 1
fi
echo "all exit-path checks passed"
