#!/usr/bin/env bash
# The Debian package that CPack makes from the build folder (nothing is built):
# its file list holds the programs, the data files, the desktop entry, the icon,
# the AppStream metadata, the manual pages and the bash completion, and its
# dependencies were found from the programs.
#
# Usage: package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=checks.sh
source "$(dirname "$0")/checks.sh"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; exit 1; }
arch=$(dpkg --print-architecture)
deb=$work/ondalis_${version}_$arch.deb
check "cpack writes ondalis_${version}_$arch.deb" test -f "$deb"

dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$work/files"
for f in /usr/bin/ondalis /usr/bin/ondalis-cli /usr/bin/ondalis-chart /usr/bin/ondalis-rig \
    /usr/bin/ondalis-log \
    /usr/share/ondalis/lang.csv /usr/share/ondalis/language.lst /usr/share/ondalis/itu.lst \
    /usr/share/ondalis/itu.ini /usr/share/ondalis/target.lst /usr/share/ondalis/bands.1st \
    /usr/share/ondalis/sample-schedule.csv \
    /usr/share/applications/org.ondalis.Ondalis.desktop \
    /usr/share/icons/hicolor/scalable/apps/ondalis.svg \
    /usr/share/metainfo/org.ondalis.Ondalis.metainfo.xml \
    /usr/share/man/man1/ondalis.1.gz /usr/share/man/man1/ondalis-cli.1.gz \
    /usr/share/bash-completion/completions/ondalis-cli; do
    check "the package holds $f" grep -qxF "$f" "$work/files"
done
check "the package holds no file outside /usr" test -z "$(grep -v '^/usr/' "$work/files")"
check "the package holds no test or benchmark program" \
    test -z "$(grep -E '^/usr/bin/.*(test|tst_|bench|grab_)' "$work/files")"

dpkg-deb -x "$deb" "$work/tree"
check "the desktop entry starts /usr/bin/ondalis" \
    grep -qxF "Exec=/usr/bin/ondalis %f" "$work/tree/usr/share/applications/org.ondalis.Ondalis.desktop"
check "the package is named ondalis" test "$(dpkg-deb -f "$deb" Package)" = ondalis
check "the package has the project's version" test "$(dpkg-deb -f "$deb" Version)" = "$version"
depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 \
    libqt6printsupport6 libhamlib4 libqt6svg6; do
    check "the dependencies found from the programs hold $lib ($depends)" \
        grep -qxF "$lib" <<<"$names"
done

finish
