#!/bin/bash
# maze-cli's outputs and the window's raw-maze export for a fixed list of
# commands, against the checksums recorded beside them (outputs.txt): a
# change that moves code around must leave every byte as it was.
#
#   check.sh MAZE_CLI RAW_EXPORT [--record]
#
# Each line of outputs.txt is "SHA256 COMMAND". COMMAND runs under sh in an
# empty folder with maze-cli first on PATH; "raw-export SEED" is the window's
# raw-maze export of the maze its Generate makes with SEED (needs a display).
# The checksum covers standard output with the search times removed, standard
# error, the exit status and every file the command leaves, in name order.
# --record writes the checksums of the current build into outputs.txt.
set -u
here=$(cd "$(dirname "$0")" && pwd)
list="$here/outputs.txt"
cli=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
raw=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
record=${3:-}
bin=$(mktemp -d)
ln -s "$cli" "$bin/maze-cli"
ln -s "$raw" "$bin/raw-export"
work=$(mktemp -d)
trap 'rm -rf "$bin" "$work"' EXIT

checksum() {
    local dir=$1
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && PATH="$bin:$PATH" sh -c "$2" >"$work/stdout" 2>"$work/stderr"; echo "exit $?" >"$work/status")
    {
        # solve --stats ends each row with the search's time.
        sed -E 's/\t[0-9.]+$//' "$work/stdout"
        cat "$work/stderr"
        cat "$work/status"
        find "$dir" -type f -printf '%P\n' | LC_ALL=C sort | while read -r f; do
            # raw-export names its file by the clock.
            case "$f" in [0-9]*.png) echo "<ticks>.png" ;; *) echo "$f" ;; esac
            cat "$dir/$f"
        done
    } | sha256sum | cut -c1-64
}

failed=0
count=0
out=()
while IFS= read -r line; do
    case "$line" in
    '' | '#'*) out+=("$line"); continue ;;
    esac
    want=${line%% *}
    command=${line#* }
    got=$(checksum "$work/run" "$command")
    count=$((count + 1))
    out+=("$got $command")
    if [ "$got" != "$want" ] && [ "$record" != --record ]; then
        echo "changed: $command" >&2
        failed=$((failed + 1))
    fi
done <"$list"

if [ "$record" = --record ]; then
    printf '%s\n' "${out[@]}" >"$list"
    echo "recorded $count checksums"
    exit 0
fi
echo "$count commands, $failed changed"
[ "$failed" -eq 0 ]
