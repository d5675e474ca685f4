#!/usr/bin/env bash
# The installed programs, as a user meets them: the build folder installed into
# a temporary prefix (nothing is built), then ondalis-cli and ondalis started with
# HOME and XDG_DATA_HOME in a temporary directory. The first start fills the
# user's data directory from share/ondalis, an import and a query work there, a
# later start keeps the user's edits; the desktop entry and the AppStream
# metadata pass their validators; the manual pages hold what --help says.
#
# Usage: install_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2

work=$(mktemp -d)
gui=
cleanup() {
    [ -n "$gui" ] && kill "$gui" 2>/dev/null && wait "$gui" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=checks.sh
source "$(dirname "$0")/checks.sh"

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log"
share=$prefix/share/ondalis
cli=$prefix/bin/ondalis-cli
touch "$work/installed"
sleep 1  # so that a file changed later is newer than the stamp

export HOME=$work/home
export XDG_DATA_HOME=$work/xdg
unset ONDALIS_HOME
mkdir -p "$HOME"
data=$XDG_DATA_HOME/ondalis

# --help and --version: the version and the directory in use, which looking
# does not create.
check "--version names the version" test "$("$cli" --version | head -n1)" = "ondalis-cli $version"
check "--help names the user's data directory" \
    grep -qxF "Program directory in use: $data/" <("$cli" --help)
check "--help creates nothing" test ! -e "$XDG_DATA_HOME"

# First start: the data directory is made and filled, the import writes the
# station database there, a query reads it.
"$cli" import "$share/sample-schedule.csv" >"$work/import.out"
check "the import reports the records written" grep -q "[1-9]" "$work/import.out"
check "the data directory holds the station database" test -s "$data/dbase.lst"
for f in "$share"/*; do
    check "$(basename "$f") is copied from share/ondalis" cmp -s "$f" "$data/$(basename "$f")"
done
"$cli" find --time 12:00 --low 153 --high 153 --decode-lang --format delimited \
    >"$work/find1.out"
check "a query finds the sample's long-wave station" grep -q "Demo Longwave" "$work/find1.out"
check "the query decodes with the shipped lang.csv" grep -q "German" "$work/find1.out"
"$cli" chart --band "49 mb" --decode-lang --time 19:00 --out "$work/49mb.svg" \
    >"$work/chart.out"
check "the chart command draws through the installed ondalis-chart" \
    grep -q "drawn into $work/49mb.svg" "$work/chart.out"
check "the chart is an SVG picture of the band" grep -q "Band chart 5900-6200 kHz" "$work/49mb.svg"
"$cli" rig >"$work/rig.out" 2>&1 || true
check "the rig command runs in the installed ondalis-rig" \
    grep -q "^ondalis-cli: no receiver set: give --model N" "$work/rig.out"
"$cli" log add --freq 6070 --station "Demo Station" --time 12:00 >"$work/log.out"
check "the log command keeps log.db through the installed ondalis-log" \
    grep -q "^Entry 1 logged: " "$work/log.out"

# The user edits a code list and removes a shipped file; the next start keeps both.
{ printf 'D|Edited German\r\n'; cat "$data/lang.csv"; } >"$work/lang.csv"
cp "$work/lang.csv" "$data/lang.csv"
rm "$data/target.lst"
"$cli" find --time 12:00 --low 153 --high 153 --decode-lang --format delimited \
    >"$work/find2.out"
check "the second start keeps the edited lang.csv" cmp -s "$work/lang.csv" "$data/lang.csv"
check "the second start decodes with the edited lang.csv" \
    grep -q "Edited German" "$work/find2.out"
check "the second start does not bring back a removed file" test ! -e "$data/target.lst"

# The desktop program: its first start fills a data directory of its own, it runs
# from there (log and lock file), and a later start keeps the user's edits.
start_gui() {  # start_gui XDG_DATA_HOME: runs until its lock file appears
    XDG_DATA_HOME=$1 QT_QPA_PLATFORM=offscreen "$prefix/bin/ondalis" >"$work/gui.out" 2>&1 &
    gui=$!
    local i
    for ((i = 0; i < 300; i++)); do
        [ -e "$1/ondalis/locka.lkk" ] && break
        kill -0 "$gui" 2>/dev/null || break
        sleep 0.1
    done
    check "ondalis runs in $1/ondalis" test -e "$1/ondalis/locka.lkk" -a -e "$1/ondalis/ondalis.dia"
    kill "$gui" 2>/dev/null
    wait "$gui" 2>/dev/null || true
    gui=
}
start_gui "$work/xdg-gui"
for f in "$share"/*; do
    copy=$work/xdg-gui/ondalis/$(basename "$f")
    # The program renames the first-run band presets into place at its start.
    [ "$(basename "$f")" = bands.1st ] && copy=$work/xdg-gui/ondalis/bands.ini
    check "ondalis copies $(basename "$f")" cmp -s "$f" "$copy"
done
start_gui "$XDG_DATA_HOME"
check "ondalis keeps the edited lang.csv" cmp -s "$work/lang.csv" "$data/lang.csv"
check "ondalis does not bring back a removed file" test ! -e "$data/target.lst"

check "nothing is written into the installation" \
    test -z "$(find "$prefix" -newer "$work/installed" -print -quit)"

# The desktop entry and the AppStream metadata.
validate() {  # validate COMMAND...: quiet when it passes
    "$@" >"$work/validate.out" 2>&1 || { cat "$work/validate.out"; return 1; }
}
check "desktop-file-validate passes" \
    validate desktop-file-validate "$prefix/share/applications/org.ondalis.Ondalis.desktop"
check "appstreamcli validate passes" validate \
    appstreamcli validate --no-net "$prefix/share/metainfo/org.ondalis.Ondalis.metainfo.xml"
entry=$prefix/share/applications/org.ondalis.Ondalis.desktop
check "the desktop entry starts the installed program, with an optional file" \
    grep -qxF "Exec=$prefix/bin/ondalis %f" "$entry"
check "the desktop entry names the installed icon" \
    test -f "$prefix/share/icons/hicolor/scalable/apps/$(sed -n 's/^Icon=//p' \
        "$prefix/share/applications/org.ondalis.Ondalis.desktop").svg"

# The manual pages: ondalis-cli's holds every option of its --help and its
# version, and neither names the build tree.
clipage=$(gzip -dc "$prefix/share/man/man1/ondalis-cli.1.gz" | sed 's/\\-/-/g')
guipage=$(gzip -dc "$prefix/share/man/man1/ondalis.1.gz" | sed 's/\\-/-/g')
for option in $("$cli" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    check "the manual page of ondalis-cli holds $option" \
        grep -qF -- "$option" <<<"$clipage"
done
# Its synopsis holds each usage of --help whole, the lines --help breaks for
# the terminal joined (the fonts of the page taken out).
synopsis=$(sed -n '/^\.SH SYNOPSIS/,/^\.SH DESCRIPTION/p' <<<"$clipage" |
    sed 's/\\f[BIR]//g; s/\\[,/]//g')
while IFS= read -r usage; do
    check "the synopsis of ondalis-cli holds \"$usage\"" grep -qxF -- "$usage" <<<"$synopsis"
done < <("$cli" --help | sed '/^$/q' | awk '
    /^(Usage:|  or:) / { if (line != "") print line; sub(/^(Usage:|  or:) +ondalis-cli +/, ""); line = $0; next }
    /^ +[^ ]/ { sub(/^ +/, ""); line = line " " $0 }
    END { if (line != "") print line }')
check "the synopsis of ondalis-cli has one entry for each usage" \
    test "$(grep -c '^\.B ondalis-cli$' <<<"$synopsis")" -eq "$("$cli" --help | grep -cE '^(Usage:|  or:) ')"
check "the manual page of ondalis-cli names the version" grep -qF "ondalis-cli $version" <<<"$clipage"
check "the manual page of ondalis names the version" grep -qF "ondalis $version" <<<"$guipage"
check "the manual pages do not name the build tree" \
    test -z "$(grep -F "$build" <<<"$clipage$guipage")"

finish
