#!/usr/bin/env bash
# Runs one fuzz target: first every input of its corpus in the tree (the
# seeds and the reproducers of faults found before), then new inputs for
# the given time. Exits non-zero on any finding: a crash, a sanitizer
# report, a leak, a time-out or an input that takes too much memory. The
# inputs it finds go to a scratch folder, never into the tree.
#
#   run_target.sh <target program> <corpus dir> <seconds> <work dir>
set -u
target=$1 corpus=$2 seconds=$3 work=$4
name=$(basename "$target")
mkdir -p "$work/found" "$work/artifacts"
target=$(realpath "$target") corpus=$(realpath "$corpus") work=$(realpath "$work")
# The readers log every refusal to Kelmora.log in the current folder: an
# hour of hostile input made half a gigabyte of it. The target runs in its
# work folder, where that log is /dev/null.
cd "$work" || exit 1
ln -sfn /dev/null Kelmora.log
options=(-timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=256 -print_final_stats=1
         "-artifact_prefix=$work/artifacts/")
[ -f "$corpus/../$name.dict" ] && options+=("-dict=$corpus/../$name.dict")

# The reproducers and seeds, each once.
inputs=("$corpus"/*)
if [ -e "${inputs[0]}" ]; then
    "$target" "${options[@]}" -runs=0 "$corpus" || { echo "$name: an input of $corpus fails"; exit 1; }
fi
"$target" "${options[@]}" -max_total_time="$seconds" "$work/found" "$corpus"
rc=$?
if [ $rc -ne 0 ]; then
    echo "$name: finding in $work/artifacts:"
    ls -l "$work/artifacts"
fi
exit $rc
