#!/usr/bin/env bash
# Makes the Debian package of a configured and built tree (default build/release) and checks it: the
# archive and its control data (dpkg-deb), Debian policy (lintian, no errors), the menu entry
# (desktop-file-validate), the AppStream metadata (appstreamcli), and that the game unpacked from it
# starts from its own folder with no --content and reaches the loading screen's play button.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
# Where the package is made (TWINSPOT_PACKAGE_DIR, else the build's package folder).
out=${TWINSPOT_PACKAGE_DIR:-$build/package}
say() { printf '[package] %s\n' "$*" >&2; }
fail() { say "FAILED: $*"; exit 1; }

rm -rf "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
rm -rf "$out/_CPack_Packages"
deb=$(ls "$out"/twinspot_*.deb)
say "made $deb"

info=$(dpkg-deb --info "$deb")
for field in "Package: twinspot" "Section: games" "Depends: "; do
    grep -q "^ $field" <<<"$info" || fail "the control data has no '$field'"
done
depends=$(dpkg-deb --field "$deb" Depends)
# The libraries themselves come from dpkg-shlibdeps; the window, its texts and their font are a must.
for needed in libsdl2-2.0-0 libsdl2-ttf fonts-dejavu-core; do
    grep -q "$needed" <<<"$depends" || fail "Depends does not name $needed: $depends"
done

contents=$(dpkg-deb --contents "$deb" | awk '{ print $6 }')
expected=(./usr/games/twinspot ./usr/share/applications/io.twinspot.Twinspot.desktop
          ./usr/share/metainfo/io.twinspot.Twinspot.metainfo.xml ./usr/share/man/man6/twinspot.6.gz
          ./usr/share/doc/twinspot/copyright ./usr/share/doc/twinspot/changelog.gz
          ./usr/share/twinspot/content/config/)
for size in 48 64 128 256 512; do
    expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/twinspot.png")
done
for path in "${expected[@]}"; do
    grep -qxF "$path" <<<"$contents" || fail "the package has no $path"
done

# Errors fail the check; warnings and notes are shown.
lintian --fail-on error --tag-display-limit 0 "$deb" >&2 || fail "lintian reports errors"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/io.twinspot.Twinspot.desktop" || fail "the menu entry"
appstreamcli validate --no-net --explain "$root/usr/share/metainfo/io.twinspot.Twinspot.metainfo.xml" >&2 ||
    fail "the AppStream metadata"

printf 'click PlayButton\nframes 5\nquit\n' >"$root/run.txt"
ASAN_OPTIONS=detect_leaks=0 "$root/usr/games/twinspot" --headless --data-dir "$root/data" --script "$root/run.txt" \
    >"$root/run.log" 2>&1 || { cat "$root/run.log" >&2; fail "the unpacked game does not start on its own content"; }
say "ok: dpkg-deb, lintian, desktop-file-validate, appstreamcli and a start of the unpacked game"
