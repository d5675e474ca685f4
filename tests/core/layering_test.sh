#!/usr/bin/env bash
# Holds core/ to its layers: every file of a folder includes the headers of its
# own folder and of the folders it may use, through the folder's name, and no
# Qt header. Arguments: the core directory, then one "folder:used,used" each.
set -uo pipefail
core=$1
shift
declare -A uses
for layer in "$@"; do
    [ -n "$layer" ] || continue
    uses[${layer%%:*}]=${layer#*:}
done
status=0
for dir in "$core"/*/; do
    folder=$(basename "$dir")
    if [ -z "${uses[$folder]+set}" ]; then
        echo "core/$folder: a folder without its ondalis_core_folder() line"
        status=1
        continue
    fi
    allowed=",$folder,${uses[$folder]},"
    for file in "$dir"*.h "$dir"*.cpp "$dir"*.h.in; do
        [ -e "$file" ] || continue
        while IFS= read -r line; do
            header=${line#*\"}
            header=${header%\"*}
            case $header in
            */*) used=${header%%/*} ;;
            *)
                echo "${file#"$core"/}: \"$header\" not included through its folder"
                status=1
                continue
                ;;
            esac
            if [[ $allowed != *",$used,"* ]]; then
                echo "${file#"$core"/}: includes $header, but $folder may not use $used"
                status=1
            fi
        done < <(grep -E '^#include "' "$file")
        if grep -qE '^#include <Q' "$file"; then
            echo "${file#"$core"/}: includes Qt"
            status=1
        fi
    done
done
for file in "$core"/*; do
    [ -d "$file" ] || [ "$(basename "$file")" = CMakeLists.txt ] || {
        echo "core/$(basename "$file"): a file at core's root"
        status=1
    }
done
exit $status
