#!/usr/bin/env bash
# Start-up to the main window shown, against a bare Qt main window with a
# 31 x 8 table, each in a process of its own: durnel_bench runs one cold
# start-up of the case and quits, under /usr/bin/time -v, nine times; the
# medians of the wall time, of the processor time (user and system, which a
# busy machine disturbs less) and of the peak resident memory are compared.
# The main window's form alone, with nothing of the program's own work, shows
# the floor under the program's figures.
# Usage: bench/startup.sh [build folder, default build/rel]
set -euo pipefail
bench="${1:-build/rel}/durnel_bench"
export QT_QPA_PLATFORM=offscreen LC_ALL=C
runs=9

# Makes the databases on the first run, so that the measured runs only read them.
"$bench" --benchmark_filter='BM_StartUpToMainWindow' --benchmark_min_time=0 >/dev/null 2>&1

# Prints "seconds KiB processor-seconds" of one process running the benchmark
# once; the wall time from the shell's clock in microseconds (the time
# command's own is in hundredths).
once() {
    local start end report
    start=$EPOCHREALTIME
    report=$(/usr/bin/time -v "$bench" --benchmark_filter="$1" --benchmark_min_time=0 2>&1 >/dev/null)
    end=$EPOCHREALTIME
    echo "$report" | awk -v start="$start" -v end="$end" '
               /User time \(seconds\)/ { cpu += $4 }
               /System time \(seconds\)/ { cpu += $4 }
               /Maximum resident set size/ { kib = $6 }
               END { print end - start, kib, cpu }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

measure() {
    local results
    results=$(for _ in $(seq $runs); do once "$1"; done)
    echo "$(echo "$results" | awk '{print $1}' | median) $(echo "$results" | awk '{print $2}' | median)" \
        "$(echo "$results" | awk '{print $3}' | median)"
}

read -r bare_s bare_kib bare_cpu < <(measure 'BM_StartUpBareQtWindow$')
printf 'bare Qt window: %.3f s (processor %.3f s), %d KiB\n' "$bare_s" "$bare_cpu" "$bare_kib"
read -r s kib cpu < <(measure 'BM_StartUpMainWindowFormOnly$')
awk -v s="$s" -v k="$kib" -v c="$cpu" -v bs="$bare_s" -v bk="$bare_kib" -v bc="$bare_cpu" 'BEGIN {
    printf "main window form alone: %.3f s (processor %.3f s), %d KiB: %.2f x time, %.2f x processor time, %.2f x memory\n",
           s, c, k, s / bs, c / bc, k / bk }'
for size in small large; do
    read -r s kib cpu < <(measure "BM_StartUpToMainWindow/$size\$")
    awk -v s="$s" -v k="$kib" -v c="$cpu" -v bs="$bare_s" -v bk="$bare_kib" -v bc="$bare_cpu" -v n="$size" 'BEGIN {
        printf "program, %s databases: %.3f s (processor %.3f s), %d KiB: %.2f x time, %.2f x processor time, %.2f x memory\n",
               n, s, c, k, s / bs, c / bc, k / bk }'
done
