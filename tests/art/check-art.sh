#!/usr/bin/env bash
# The icons and toolbar bitmaps in res/ are drawn by scripts/draw-art.py and committed.
# Draws them afresh in a temporary folder and fails when any committed file differs from
# its fresh copy or is missing, so that an edit of the script (or of a file by hand)
# cannot land without the other.
set -euo pipefail
root=${1:?usage: check-art.sh SOURCE_DIR}
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT

python3 "$root/scripts/draw-art.py" --out "$fresh" >/dev/null

status=0
count=0
while IFS= read -r -d '' file; do
    rel=${file#"$fresh"/}
    count=$((count + 1))
    if [[ ! -f "$root/res/$rel" ]]; then
        echo "res/$rel: drawn by the script but not committed"
        status=1
    elif ! cmp -s "$file" "$root/res/$rel"; then
        echo "res/$rel: differs from a fresh run of scripts/draw-art.py"
        status=1
    fi
done < <(find "$fresh" -type f -print0)

# And nothing in the script's folders that it no longer draws.
for dir in icons bitmaps; do
    for file in "$root/res/$dir"/*; do
        [[ -e "$file" ]] || continue
        if [[ ! -f "$fresh/$dir/$(basename "$file")" ]]; then
            echo "res/$dir/$(basename "$file"): committed but no longer drawn by scripts/draw-art.py"
            status=1
        fi
    done
done

if (( count == 0 )); then
    echo "scripts/draw-art.py drew nothing"
    exit 1
fi
(( status == 0 )) && echo "$count files match a fresh run of scripts/draw-art.py"
exit $status
