#!/usr/bin/env bash
# lintian, pedantic, finds nothing in the source and binary packages: no error, warning,
# information or pedantic tag that is not overridden with its reason (debian/*overrides).
# Usage: check_lintian.sh <packages folder> <version> <scratch folder>
here=$(dirname "$0")
source "$here/packages.sh"
needs_tool lintian lintian

if ! lintian --pedantic --display-info --display-experimental \
             --fail-on error,warning,info,pedantic "$CHANGES"; then
  fail "lintian has found the tags above in $(basename "$CHANGES")"
fi
# The tags overridden, with their reasons (lintian fails on them once it shows them).
lintian --pedantic --display-info --show-overrides --fail-on none "$CHANGES" | grep -E '^[NO]: ' || true
echo "lintian --pedantic finds nothing in $(basename "$CHANGES") that is not overridden"
