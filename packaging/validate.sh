#!/usr/bin/env bash
# The package as a desktop expects it: the desktop entry and the AppStream
# metadata validate, the .deb holds what a player's desktop looks for, and
# lintian finds no error in it. Usage: validate.sh BUILD_DIR
set -euo pipefail
build=$1
files=$build/packaging

desktop-file-validate "$files/trivia.desktop"
appstreamcli validate --no-net "$files"/*.metainfo.xml

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
if ! cpack --config "$build/CPackConfig.cmake" -B "$tmp" >"$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log"
  exit 1
fi
deb=$(ls "$tmp"/trivia_*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' >"$tmp/contents"
for want in ./usr/games/trivia ./usr/bin/trivia-bank ./usr/share/applications/trivia.desktop \
  ./usr/share/icons/hicolor/{64x64,128x128,256x256,512x512}/apps/trivia.png \
  ./usr/share/metainfo/com.triviastudio.trivia.metainfo.xml \
  ./usr/share/man/man6/trivia.6.gz ./usr/share/man/man1/trivia-bank.1.gz \
  ./usr/share/trivia/resources/settings.toml ./usr/share/trivia/assets/ES.zip \
  ./usr/share/trivia/screenshots/menu.png ./usr/share/doc/trivia/copyright; do
  grep -qxF "$want" "$tmp/contents" || { echo "the package lacks $want"; exit 1; }
done
dpkg-deb -f "$deb" Depends | grep -q 'libsdl2-2.0-0' || { echo "the package's Depends miss the libraries it links"; exit 1; }

# Lintian says "running with root privileges is not recommended" under CI.
lintian --fail-on error "$deb" 2>&1 | grep -v '^running with root privileges' || true
lintian --fail-on error "$deb" >/dev/null 2>&1 || { echo "lintian found errors in $(basename "$deb")"; exit 1; }
echo "package ok: $(basename "$deb")"
