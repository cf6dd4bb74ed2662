#!/usr/bin/env bash
# Runs each fuzzer from its seed corpus.
#   bash fuzz/run.sh BUILD/fuzz short   a bounded number of inputs (the test command)
#   bash fuzz/run.sh BUILD/fuzz long    ten minutes each, by hand
# A crashing input is left as crash-* in the current folder: add it to the
# tests as a fixture once it is fixed.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
binaries=$1
length=${2:-short}

run() {
    local name=$1 short_runs=$2
    local corpus log
    corpus=$(mktemp -d)
    log=$(mktemp)
    cp "$here/corpus/$name/"* "$corpus/"
    local limit=(-runs="$short_runs")
    [ "$length" = long ] && limit=(-max_total_time=600)
    echo "fuzz_$name: ${limit[*]}"
    if ! "$binaries/fuzz_$name" "${limit[@]}" -max_len=4096 -rss_limit_mb=1024 -timeout=10 \
        -print_final_stats=1 "$corpus" >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "fuzz_$name failed" >&2
        exit 1
    fi
    grep -E '^(Done|stat::peak_rss_mb)' "$log"
    rm -rf "$corpus" "$log"
}

run readingfile 100000
run reminderdate 5000
