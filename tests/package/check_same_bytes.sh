#!/usr/bin/env bash
# The same source makes the same bytes: made again from a copy of the source in another
# folder, its files dated long before the commit (as a tarball's may be), with another
# umask, time zone and locale, at the first build's SOURCE_DATE_EPOCH, the packages are
# those of the first build byte for byte.
# Usage: check_same_bytes.sh <packages folder> <version> <scratch folder> <source folder>
here=$(dirname "$0")
source "$here/packages.sh"
source_dir=$4
needs_tool dpkg-buildpackage dpkg-dev
needs_tool dh debhelper

buildinfo=drvorn_${VERSION}_$arch.buildinfo
epoch=$(sed -n 's/^ *SOURCE_DATE_EPOCH="\?\([0-9]*\)"\?$/\1/p' "$PACKAGES/$buildinfo")
[[ -n $epoch ]] || fail "$buildinfo names no SOURCE_DATE_EPOCH"

copy=$WORK/source
again=$WORK/again
mkdir -p "$copy" "$again"
tar -C "$source_dir" --exclude=./build --exclude=./.git --exclude=node_modules -cf - . |
  tar -C "$copy" -xf -
find "$copy" -exec touch -h -d 2000-01-01T00:00:00Z {} +
if ! (umask 0002 &&
      SOURCE_DATE_EPOCH=$epoch TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 \
        cmake -DSOURCE_DIR="$copy" -DOUT_DIR="$again" -DVERSION="$VERSION" \
              -P "$copy/cmake/debian_package.cmake"); then
  fail "the second build of the packages failed"
fi
for package in "$DEB" "$DBGSYM"; do
  name=$(basename "$package")
  if ! cmp "$package" "$again/$name"; then
    diff <(dpkg-deb -c "$package") <(dpkg-deb -c "$again/$name") || true
    fail "$name differs from a second build of the same source: a source changed since" \
         "the packages were made, or the build depends on where or when it runs"
  fi
  echo "$name: the same bytes from a second build ($(sha256sum <"$package" | cut -c1-16))"
done
