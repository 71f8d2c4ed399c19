#!/usr/bin/env bash
# The desktop entry, the AppStream metadata and the man page pass their own validators.
# Usage: validate-desktop-files.sh SOURCE_DIR BUILD_DIR. Skipped (77) where a validator is missing.
set -euo pipefail
source_dir=$1 build_dir=$2
for tool in desktop-file-validate appstreamcli man; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/setup.sh installs it)"; exit 77; }
done
desktop-file-validate "$source_dir"/dist/*.desktop
appstreamcli validate --no-net --explain "$build_dir"/dist/*.metainfo.xml
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$build_dir/dist/hideaway.6" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "man page: $warnings"; exit 1; }
echo "desktop entry, metainfo and man page are clean"
