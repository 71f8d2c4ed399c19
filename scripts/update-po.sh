#!/usr/bin/env bash
# Gathers the game's English texts into po/hideaway.pot with xgettext and merges them into every
# catalogue (po/<code>.po) with msgmerge, so translators see what is new or changed.
#   scripts/update-po.sh          refresh the template and the catalogues
#   scripts/update-po.sh --check  only say whether the template is up to date (exit 1 if not)
# The texts are the literal arguments of the calls that show them (AddButton's label, a level's
# objective, SetObjective, ...) and any literal marked N_() or Counted() (a plural entry) or passed
# to Translate or Format, in the game's code and the ad panels; and the privacy statement's paragraphs.
# xgettext counts arguments by commas and does not know C++'s braced initialisers, so it reads a
# copy of the sources whose braces are parentheses (same lines, same places).
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
[ "${1:-}" = --check ] && check=1

scratch=$(mktemp -d)
trap '[ -n "${KEEP_SCRATCH:-}" ] || rm -rf "$scratch"' EXIT
mapfile -t sources < <({ find src -name '*.cpp' -not -path 'src/platform/*'; echo src/platform/input/KeyNames.cpp;
                          find src/platform/ads -name '*.cpp'; } | LC_ALL=C sort)
for f in "${sources[@]}"; do
  mkdir -p "$scratch/$(dirname "$f")"
  sed 's/{/(/g; s/}/)/g' "$f" > "$scratch/$f"
  # A call with two texts to take: a second copy under another name takes the second.
  if grep -q 'BaseRecord(' "$f"; then
    sed 's/{/(/g; s/}/)/g; s/BaseRecord(/BaseRecordInfo(/g' "$f" > "$scratch/${f%.cpp}.info.cpp"
    sources+=("${f%.cpp}.info.cpp")
  fi
done
keywords=(Counted:1,1 SetObjective:1 OpenWith:1 CloseWith:1 BaseRecord:5 BaseRecordInfo:6 AddText:4 AddButton:5 MakeTitledPanel:3
          Panel:3 GiftPanel:3 Slider:2 Switch:2 Choice:2 ActionButton:2 Calibration:2 Binding:1 TextRow:2 UseSays:3 Translate:1 N_:1 Format:1)
(cd "$scratch" && xgettext --from-code=UTF-8 --language=C++ --keyword= "${keywords[@]/#/--keyword=}" \
   --add-comments=TRANSLATORS: --sort-by-file --package-name=hideaway --msgid-bugs-address=none \
   --no-wrap -o "$scratch/hideaway.pot" "${sources[@]}" 2>/dev/null)
sed -i 's/charset=CHARSET/charset=UTF-8/' "$scratch/hideaway.pot"
# The privacy statement the main menu shows, a paragraph or list item at a time, each one line and
# without its markup, as ui/PrivacyStatement.cpp lays it out.
awk '
  function flush() {
    if (p != "") { gsub(/\\/, "\\\\", p); gsub(/"/, "\\\"", p); printf "#: docs/PRIVACY.md\nmsgid \"%s\"\nmsgstr \"\"\n\n", p }
    p = ""
  }
  function plain(s) { gsub(/\*\*/, "", s); gsub(/`/, "", s); sub(/^[ \t]+/, "", s); sub(/[ \t\r]+$/, "", s); return s }
  /^# / { next }
  /^## / { flush(); p = plain(substr($0, 4)); flush(); next }
  /^[ \t\r]*$/ { flush(); next }
  /^- / { flush(); p = plain(substr($0, 3)); next }
  { s = plain($0); p = (p == "" ? s : p " " s) }
  END { flush() }' docs/PRIVACY.md >> "$scratch/hideaway.pot"
# Texts without a letter ("00:00", "?", "II") are never translated.
msggrep --msgid --regexp='[A-Za-z]' --no-wrap "$scratch/hideaway.pot" -o "$scratch/hideaway.pot"
# The screen looks a text holding figures up by its pattern (engine::TranslateShown): "Watch Video
# +50" is translated as "Watch Video +%s", so the figures in a text are "%s" in its entry too.
awk '
  /^msgid/ { inid = 1 } /^msgstr/ { inid = 0 }
  inid && /[0-9]/ { gsub(/[0-9]+/, "%s") }
  { print }' "$scratch/hideaway.pot" > "$scratch/patterns.pot"
msguniq --no-wrap --use-first --sort-output "$scratch/patterns.pot" -o "$scratch/hideaway.pot"

strip() { grep -v '^"POT-Creation-Date:' "$1" | grep -v '^#:' ; }
if [ $check -eq 1 ]; then
  if diff -q <(strip po/hideaway.pot) <(strip "$scratch/hideaway.pot") >/dev/null; then
    echo "po/hideaway.pot is up to date"; exit 0
  fi
  echo "po/hideaway.pot is out of date: run scripts/update-po.sh"; diff <(strip po/hideaway.pot) <(strip "$scratch/hideaway.pot") | head -40
  exit 1
fi
cp "$scratch/hideaway.pot" po/hideaway.pot
while read -r code; do
  [ -z "$code" ] && continue
  if [ -f "po/$code.po" ]; then
    msgmerge --quiet --update --backup=none --no-wrap "po/$code.po" po/hideaway.pot
  else
    msginit --no-translator --no-wrap --locale="$code.UTF-8" -i po/hideaway.pot -o "po/$code.po" </dev/null
  fi
done < po/LINGUAS
echo "po/hideaway.pot: $(grep -c '^msgid ' po/hideaway.pot) texts"
