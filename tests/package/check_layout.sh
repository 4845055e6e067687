#!/usr/bin/env bash
# The game's package holds exactly the game in /usr/games, its manual page (the build's)
# in section 6, the menu entry with its icons, the copyright in Debian's machine-readable
# form and the changelog of this version; its program runs, and carries no debug
# information: that is in drvorn-dbgsym, under the program's build ID.
# Usage: check_layout.sh <packages folder> <version> <scratch folder> <built drvorn.6>
here=$(dirname "$0")
source "$here/packages.sh"
manual=$4
needs_tool readelf binutils

root=$WORK/root
dpkg-deb -x "$DEB" "$root"
expected="usr/games/drvorn
usr/share/applications/drvorn.desktop
usr/share/doc/drvorn/changelog.gz
usr/share/doc/drvorn/copyright
usr/share/icons/hicolor/192x192/apps/drvorn.png
usr/share/icons/hicolor/512x512/apps/drvorn.png
usr/share/lintian/overrides/drvorn
usr/share/man/man6/drvorn.6.gz"
files=$(cd "$root" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
[[ $files == "$expected" ]] || fail "the package holds:
$files
not:
$expected"

[[ $(dpkg-deb -f "$DEB" Section) == games ]] || fail "the package is not in section games"
[[ $(dpkg-deb -f "$DEB" Depends) == *libncursesw6* ]] ||
  fail "the package does not depend on ncursesw: $(dpkg-deb -f "$DEB" Depends)"

gzip -dc "$root/usr/share/man/man6/drvorn.6.gz" | cmp -s - "$manual" ||
  fail "the packaged manual page is not the build's $manual"
gzip -dc "$root/usr/share/doc/drvorn/changelog.gz" | sed -n 1p | grep -q "^drvorn ($VERSION) " ||
  fail "the changelog's last entry is not of version $VERSION"
sed -n 1p "$root/usr/share/doc/drvorn/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in Debian's machine-readable form"

entry=$root/usr/share/applications/drvorn.desktop
for line in "Exec=drvorn" "Icon=drvorn" "Terminal=true" "Categories=Game;StrategyGame;"; do
  grep -qxF "$line" "$entry" || fail "the menu entry lacks the line $line"
done
# An icon is a PNG of the size its folder names (the width and height in its header).
for size in 192 512; do
  icon=$root/usr/share/icons/hicolor/${size}x$size/apps/drvorn.png
  header=$(od -An -tx1 -N24 "$icon" | tr -d ' \n')
  [[ ${header:0:16} == 89504e470d0a1a0a ]] || fail "$icon is no PNG"
  [[ $((16#${header:32:8})) == "$size" && $((16#${header:40:8})) == "$size" ]] ||
    fail "$icon is not ${size}x$size"
done

program=$root/usr/games/drvorn
said=$("$program" --version)
[[ $said == "drvorn $VERSION" ]] || fail "the packaged drvorn --version says $said"
if readelf -S "$program" | grep '\.debug_info' >/dev/null; then
  fail "the packaged program carries its debug information"
fi
build_id=$(readelf -n "$program" | sed -n 's/^ *Build ID: *//p')
[[ -n $build_id ]] || fail "the packaged program has no build ID"
debug=$WORK/dbgsym
dpkg-deb -x "$DBGSYM" "$debug"
symbols=$debug/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug
[[ -f $symbols ]] || fail "drvorn-dbgsym has no debug file for build ID $build_id"
readelf -S "$symbols" 2>/dev/null | grep '\.debug_info' >/dev/null || fail "$symbols holds no debug information"
[[ $(dpkg-deb -f "$DBGSYM" Depends) == "drvorn (= $VERSION)" ]] ||
  fail "drvorn-dbgsym does not depend on this very drvorn"
echo "the packages hold what they should; the debug symbols are in $(basename "$DBGSYM")"
