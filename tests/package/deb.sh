#!/usr/bin/env bash
# Builds the Debian package from a build tree with CPack and checks it as Debian would: its file
# list, its control fields, the desktop entry and metainfo it carries, the licence in the copyright
# file and the metainfo, the READMEs, and lintian (no errors).
# Leaves the package as BUILD_DIR/package/mojitsunagi.deb for the installed game's test.
set -euo pipefail
build_dir=$1
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out="$build_dir/package"
status=0

fail() {
  echo "FAIL: $*" >&2
  status=1
}

rm -rf "$out"
cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$out" >"$out.log" 2>&1 || { cat "$out.log" >&2; exit 1; }
debs=("$out"/mojitsunagi_*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || { echo "FAIL: no package in $out" >&2; exit 1; }
deb=${debs[0]}
ln -sf "$(basename "$deb")" "$out/mojitsunagi.deb"

# Every file and link, nothing more, nothing less.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' | LC_ALL=C sort >"$out/contents"
diff -u "$here/contents.txt" "$out/contents" >&2 || fail "the package's files differ from tests/package/contents.txt"
dpkg-deb -c "$deb" | awk '$6 == "./usr/games/mojitsunagi" || $6 == "./usr/games/mojitsunagi-launch" || $6 == "./usr/games/mojitsunagi-dic" { print $1 }' |
  grep -qv -- '-rwxr-xr-x' && fail "a program is not executable by all"

[[ $(dpkg-deb -f "$deb" Section) == games ]] || fail "section $(dpkg-deb -f "$deb" Section)"
depends=$(dpkg-deb -f "$deb" Depends)
for package in unifont libsdl2-2.0-0 libpng16-16 libx11-6 libc6 libstdc++6; do
  [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done

# The entry and the metainfo as installed.
dpkg-deb -x "$deb" "$out/root"
desktop="$out/root/usr/share/applications/io.github.mojitsunagi.desktop"
grep -qx 'Exec=/usr/games/mojitsunagi-launch' "$desktop" || fail "the menu entry does not start /usr/games/mojitsunagi-launch"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
# English for every language but Japanese, Japanese for ja.
for key in Name GenericName Comment; do
  default=$(sed -n "s/^$key=//p" "$desktop")
  japanese=$(sed -n "s/^$key\[ja\]=//p" "$desktop")
  [[ -n "$default" && $(printf '%s' "$default" | LC_ALL=C tr -d '\040-\176') == "" ]] ||
    fail "the entry's $key is not English: $default"
  [[ $(printf '%s' "$japanese" | LC_ALL=C tr -d '\040-\176') != "" ]] || fail "the entry's ${key}[ja] is not Japanese: $japanese"
done
grep -qx 'Name\[ja\]=モジツナギ' "$desktop" || fail "the entry is not モジツナギ in Japanese"
metainfo="$out/root/usr/share/metainfo/io.github.mojitsunagi.metainfo.xml"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "the metainfo names no MIT project licence"

# The copyright file in the machine-readable format: our files under the MIT (Expat) licence, in
# the words of LICENSE, and the licence of the GNU Unifont glyphs the game reads.
copyright="$out/root/usr/share/doc/mojitsunagi/copyright"
[[ $(head -n 1 "$copyright") == "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ]] ||
  fail "the copyright file is not machine-readable"
awk -v RS= '/^Files: \*\n/ && /\nCopyright: / && /\nLicense: Expat(\n|$)/ { found = 1 } END { exit !found }' "$copyright" ||
  fail "the copyright file gives no Expat licence for Files: *"
words() { tr -s ' \n' '  ' | sed 's/^ //; s/ $//'; }
stated=$(awk -v RS= '/^License: Expat\n/' "$copyright" | sed '1d; s/^ //; /^\.$/d' | words)
licence=$(sed -n '/^Permission is hereby granted/,$p' "$source_dir/LICENSE" | words)
[[ -n "$licence" && "$stated" == "$licence" ]] || fail "the copyright file's Expat text is not LICENSE's"
grep -q "^MIT License" "$source_dir/LICENSE" || fail "LICENSE is not the MIT licence"
if ! grep -q 'GNU Unifont' "$copyright" || ! grep -q 'GPL-2+' "$copyright"; then
  fail "the copyright file does not name the glyphs' licence"
fi

# The players' READMEs, in English and Japanese, as they stand in the source.
for readme in README.md README.ja.md; do
  cmp -s <(zcat "$out/root/usr/share/doc/mojitsunagi/$readme.gz") "$source_dir/$readme" ||
    fail "the package's $readme is not the source's"
done

# lintian: errors fail; anything else it says is shown.
lintian --no-cfg --info "$deb" >"$out/lintian" 2>&1 || true
grep -v 'running with root privileges' "$out/lintian" >&2 || true
grep -q '^E: ' "$out/lintian" && fail "lintian reports errors"
exit $status
