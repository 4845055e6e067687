#!/bin/sh
# Cuts Debian's GNU Unifont down to the characters the game shows; the result is committed
# as page/unifont-latin.woff2. Needs fonts-unifont, fonttools and python3-brotli.
set -eu
here=$(dirname "$0")
pyftsubset /usr/share/fonts/opentype/unifont/unifont.otf \
  --unicodes=U+0020-007E,U+00A0-00FF,U+2500-259F \
  --flavor=woff2 --layout-features= --no-hinting --name-IDs='*' \
  --no-prune-unicode-ranges \
  --output-file="$here/page/unifont-latin.woff2"
