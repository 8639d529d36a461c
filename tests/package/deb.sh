#!/usr/bin/env bash
# Builds the Debian package from a build tree with CPack and checks it as Debian would: its file
# list, its control fields, the desktop entry and metainfo it carries, and lintian (no errors).
# Leaves the package as BUILD_DIR/package/mojitsunagi.deb for the installed game's test.
set -euo pipefail
build_dir=$1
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
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' | sort >"$out/contents"
diff -u "$here/contents.txt" "$out/contents" >&2 || fail "the package's files differ from tests/package/contents.txt"
dpkg-deb -c "$deb" | awk '$6 == "./usr/games/mojitsunagi" || $6 == "./usr/games/mojitsunagi-launch" || $6 == "./usr/games/mojitsunagi-dic" { print $1 }' |
  grep -qv -- '-rwxr-xr-x' && fail "a program is not executable by all"

[[ $(dpkg-deb -f "$deb" Section) == games ]] || fail "section $(dpkg-deb -f "$deb" Section)"
depends=$(dpkg-deb -f "$deb" Depends)
for package in unifont libsdl2-2.0-0 libpng16-16 libc6 libstdc++6; do
  [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done

# The entry and the metainfo as installed.
dpkg-deb -x "$deb" "$out/root"
desktop="$out/root/usr/share/applications/io.github.mojitsunagi.desktop"
grep -qx 'Exec=/usr/games/mojitsunagi-launch' "$desktop" || fail "the menu entry does not start /usr/games/mojitsunagi-launch"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$out/root/usr/share/metainfo/io.github.mojitsunagi.metainfo.xml" ||
  fail "appstreamcli validate"

# lintian: errors fail; anything else it says is shown.
lintian --no-cfg --info "$deb" >"$out/lintian" 2>&1 || true
grep -v 'running with root privileges' "$out/lintian" >&2 || true
grep -q '^E: ' "$out/lintian" && fail "lintian reports errors"
exit $status
