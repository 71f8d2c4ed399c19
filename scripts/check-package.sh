#!/usr/bin/env bash
# Checks a built .deb with dpkg-deb (its control fields and the files it would install) and with
# lintian, where an error or a warning fails it.
# Usage: check-package.sh hideaway_<version>_<arch>.deb
set -euo pipefail
deb=$1
fail() { echo "check-package: $*" >&2; exit 1; }
[ -f "$deb" ] || fail "no package at $deb"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = hideaway ] || fail "Package is '$(field Package)'"
[ -n "$(field Version)" ] || fail "no Version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
maintainer=$(field Maintainer)
[[ "$maintainer" =~ ^[^\<]+\ \<[^@\>]+@[^@\>]+\.[a-z]+\>$ ]] || fail "Maintainer is '$maintainer'"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
# What the game opens at run time without linking it, and the libraries it always links.
for needed in libc6 libsdl2 libopenal1 libvorbisfile3 libsdl2-ttf libepoxy0 libbullet libsqlite3 libcurl4 librecast \
              fonts-dejavu-core libgl1; do
  grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
# Every library the packaged binary links comes from a package it depends on (dpkg-shlibdeps).
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
for soname in $(objdump -p "$unpacked/usr/games/hideaway" | awk '/NEEDED/ {print $2}'); do
  library=$(ldconfig -p | awk -v name="$soname" '$1 == name && !found {print $NF; found = 1}')
  [ -n "$library" ] || fail "the binary links $soname, which is not installed here"
  owner=$( (dpkg -S "$(realpath "$library")" 2>/dev/null || dpkg -S "$library" 2>/dev/null || true) | sed -n '1s/:.*//p')
  grep -qw -- "$owner" <<<"$depends" || fail "the binary links $soname (from $owner), which Depends does not name"
done

files=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for path in ./usr/games/hideaway ./usr/share/hideaway/config/ads.json \
            ./usr/share/applications/net.hideaway.Hideaway.desktop \
            ./usr/share/metainfo/net.hideaway.Hideaway.metainfo.xml ./usr/share/man/man6/hideaway.6.gz \
            ./usr/share/doc/hideaway/copyright ./usr/share/doc/hideaway/changelog.gz ./usr/share/hideaway/PRIVACY.md \
            ./usr/share/icons/hicolor/48x48/apps/net.hideaway.Hideaway.png \
            ./usr/share/icons/hicolor/256x256/apps/net.hideaway.Hideaway.png; do
  grep -qx "$path" <<<"$files" || fail "$path is not in the package"
done
grep -q '^\./usr/share/hideaway/sounds/.*\.ogg$' <<<"$files" || fail "no sounds in the package"
# The man page in every language that has a catalogue.
for language in $(grep -E '^[A-Za-z_]+$' "$(dirname "$0")/../po/LINGUAS"); do
  grep -qx "./usr/share/man/$language/man6/hideaway.6.gz" <<<"$files" || fail "no $language man page in the package"
done
if grep -Eq 'hideaway_tests|hideaway_bench|generate_|\.stamp$|^\./usr/include|\.a$' <<<"$files"; then
  fail "build-only files in the package: $(grep -E 'hideaway_tests|hideaway_bench|generate_|\.stamp$|\.a$' <<<"$files")"
fi
echo "$deb: $(field Package) $(field Version) $(field Architecture), $(wc -l <<<"$files") entries"
echo "Depends: $depends"
# The package as Debian's own checks see it.
command -v lintian >/dev/null || fail "lintian is not installed (scripts/setup.sh --dev installs it)"
lintian --fail-on error,warning --display-info "$deb" || fail "lintian found errors or warnings"
echo "lintian: no errors or warnings"
