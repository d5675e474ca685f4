#!/usr/bin/env bash
# The bash completion of ondalis-cli: what it offers after a given command line.
# Usage: completion_test.sh COMPLETION_FILE
set -uo pipefail
completion=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir -p "my dir" skeds
touch sked-b25.csv notes.txt skeds/a25.csv "my dir/x.txt"

# shellcheck source=/dev/null
source "$completion"
failures=0
passes=0
# check "WORDS" "EXPECTED": WORDS as bash splits them ("=" a word of its own),
# the last one being completed; EXPECTED the sorted offers joined by "|".
check() {
    read -r -a COMP_WORDS <<<"$1"
    [[ $1 == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _ondalis_cli
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd'|')
    if [[ $got == "$2" ]]; then
        passes=$((passes + 1))
    else
        echo "FAIL: \"$1\": expected \"$2\", got \"$got\""
        failures=$((failures + 1))
    fi
}

check "ondalis-cli " "bookmarks|chart|diff|find|import|log|map|next|rig|season|sites|when"
check "ondalis-cli f" "find"
check "ondalis-cli --home /tmp " "bookmarks|chart|diff|find|import|log|map|next|rig|season|sites|when"
check "ondalis-cli --home = /tmp i" "import"
check "ondalis-cli --he" "--help"
check "ondalis-cli --ver" "--version"
check "ondalis-cli --decode-" "--decode-itu|--decode-lang"
check "ondalis-cli import " "my dir|notes.txt|sked-b25.csv|skeds"
check "ondalis-cli import sk" "sked-b25.csv|skeds"
check "ondalis-cli import skeds/" "skeds/a25.csv"
check "ondalis-cli import sked-b25.csv " ""
check "ondalis-cli import --" "--force|--home"
check "ondalis-cli find --format " "delimited|report|summary|table"
check "ondalis-cli find --format = de" "delimited"
check "ondalis-cli find --format =" "delimited|report|summary|table"
check "ondalis-cli bookmarks --format " "csv|gqrx|openwebrx|sdrpp"
check "ondalis-cli bookmarks --next-hours 3 --format =" "csv|gqrx|openwebrx|sdrpp"
check "ondalis-cli 6070 --format " "delimited|report|summary|table"
check "ondalis-cli find --class " "1|2|3|4|5"
check "ondalis-cli find --lang " ""
check "ondalis-cli rig --f" "--follow|--format"
check "ondalis-cli rig --model 2 --port " "my dir|notes.txt|sked-b25.csv|skeds"
check "ondalis-cli rig --model " ""
check "ondalis-cli ch" "chart"
check "ondalis-cli chart --c" "--class|--color"
check "ondalis-cli chart --color " "class|language|likely"
check "ondalis-cli map --color " "class|language"
check "ondalis-cli chart --band = 49 --out sk" "sked-b25.csv|skeds"
check "ondalis-cli chart --size 800x600 --o" "--out"
check "ondalis-cli chart --n" ""
check "ondalis-cli map --pr" "--projection"
check "ondalis-cli map --projection " "azimuthal|world"
check "ondalis-cli find --r" ""
check "ondalis-cli when --r" "--row"
check "ondalis-cli when --row 3 --most" "--most-probable"
check "ondalis-cli find --lang E --t" "--time|--today"
check "ondalis-cli 6070 --f" "--format|--from"
check "ondalis-cli 6070 --t" "--today"
check "ondalis-cli ./sk" "./sked-b25.csv|./skeds"
check "ondalis-cli --home " "my dir|skeds"
check "ondalis-cli --home my" "my dir"
check "ondalis-cli s" "season|sites"
check "ondalis-cli season --" "--date|--home"
check "ondalis-cli season sk" "sked-b25.csv|skeds"
check "ondalis-cli season --date 2026-12-01 sked-b25.csv " ""
check "ondalis-cli diff --" "--against|--format|--home"
check "ondalis-cli find --st" "--starting-within"
check "ondalis-cli find --starting-within " ""
check "ondalis-cli find --starting-within 60 --to" "--today"
check "ondalis-cli when --st" ""
check "ondalis-cli find --da" "--date"

echo "$passes passed, $failures failed"
((failures == 0))
