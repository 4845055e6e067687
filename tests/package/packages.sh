# What the checks of the Debian packages share (sourced): the packages of $VERSION in
# $PACKAGES, as cmake --workflow --preset package made them, and the rule for a tool
# that is missing: the check skips and says why, or fails where CI is set.
# Each check runs as: <check>.sh <packages folder> <version> <scratch folder>
set -euo pipefail
PACKAGES=$1
VERSION=$2
WORK=$3

# needs_tool <command> <Debian package>
needs_tool() {
  command -v "$1" >/dev/null 2>&1 && return 0
  if [[ -n ${CI:-} ]]; then
    echo "FAIL: $1 (Debian package $2) is not installed; CI is set, so the check may not skip"
    exit 1
  fi
  echo "SKIPPED: $1 (Debian package $2) is not installed"
  exit 0
}

needs_tool dpkg-deb dpkg
arch=$(dpkg --print-architecture)
DEB=$PACKAGES/drvorn_${VERSION}_$arch.deb
DBGSYM=$PACKAGES/drvorn-dbgsym_${VERSION}_$arch.deb
CHANGES=$PACKAGES/drvorn_${VERSION}_$arch.changes
for file in "$DEB" "$DBGSYM" "$CHANGES"; do
  if [[ ! -f $file ]]; then
    echo "FAIL: $file is missing: make the packages first (cmake --workflow --preset package)"
    exit 1
  fi
done
rm -rf "$WORK"
mkdir -p "$WORK"

# fail <why>: the check fails, saying why.
fail() {
  echo "FAIL: $*"
  exit 1
}
