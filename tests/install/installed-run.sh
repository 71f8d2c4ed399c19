#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the prefix, and plays level 0 headless with
# the installed binary from an unrelated folder: the game must find its data beside itself.
# The moved copy's bundled configuration is changed, and the trace must show the change, so a
# run that read the build tree's copy instead would fail.
# Usage: installed-run.sh BUILD_DIR
set -euo pipefail
build_dir=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake --install "$build_dir" --prefix "$scratch/first" --strip >/dev/null
mv "$scratch/first" "$scratch/moved"
prefix=$scratch/moved
for file in bin/hideaway share/hideaway/config/ads.json share/applications/net.hideaway.Hideaway.desktop \
            share/metainfo/net.hideaway.Hideaway.metainfo.xml share/man/man6/hideaway.6.gz share/doc/hideaway/copyright \
            share/doc/hideaway/changelog.gz share/hideaway/PRIVACY.md share/hideaway/icons/net.hideaway.Hideaway.png \
            share/icons/hicolor/16x16/apps/net.hideaway.Hideaway.png \
            share/icons/hicolor/256x256/apps/net.hideaway.Hideaway.png; do
  [ -f "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
[ -n "$(ls "$prefix/share/hideaway/sounds/"*.ogg)" ] || { echo "no sounds installed"; exit 1; }
if find "$prefix" -name '*.stamp' | grep -q .; then echo "build stamps were installed"; exit 1; fi
# Nothing in the installed binary may lead back to the build: no folder of it is compiled in.
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
# (A sanitized build keeps its source locations for its reports, so only a plain one is checked.)
sanitized=0
grep -qaF "__asan_init" "$prefix/bin/hideaway" && sanitized=1
grep -qaF "__tsan_init" "$prefix/bin/hideaway" && sanitized=1
[ "$sanitized" = 1 ] || for folder in "$build_dir" "$source_dir"; do
  if grep -qaF "$folder" "$prefix/bin/hideaway"; then echo "the installed binary names $folder"; exit 1; fi
done

config=$prefix/share/hideaway/config/ads.json
sed -i 's/"isTesting": "false"/"isTesting": "true"/' "$config"
grep -q '"isTesting": "true"' "$config" || { echo "the bundled configuration has no isTesting entry"; exit 1; }

mkdir "$scratch/elsewhere"
cd "$scratch/elsewhere"
version=$("$prefix/bin/hideaway" --version)
[[ "$version" =~ ^hideaway\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "--version printed '$version'"; exit 1; }

XDG_DATA_HOME="$scratch/xdg" "$prefix/bin/hideaway" --headless --autoplay 0 --seed 1 \
  --data-dir "$scratch/data" --trace "$scratch/trace.jsonl" >"$scratch/out.txt" 2>"$scratch/err.txt" || {
  echo "the installed game failed:"; cat "$scratch/out.txt" "$scratch/err.txt"; exit 1; }
grep -q '^level 0: complete' "$scratch/out.txt" || { echo "level 0 was not completed:"; cat "$scratch/out.txt"; exit 1; }
if grep -q 'HTTP GET' "$scratch/err.txt"; then echo "the bundled configuration was not found:"; cat "$scratch/err.txt"; exit 1; fi
grep '"ev":"config"' "$scratch/trace.jsonl" | grep -q '"isTesting":true' ||
  { echo "the configuration did not come from the moved prefix"; exit 1; }
echo "installed, moved and played: $version"
