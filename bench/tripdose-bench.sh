#!/bin/sh
# Whole-process timing of tripdose over a generated flight file of mixed
# flights: with the real children (arclen, sumdose) and with stand-ins that
# answer at once, whose two process starts per flight are the floor of the
# design. Reports flights per second, peak memory and the ratio.
#
#   bench/tripdose-bench.sh [BUILD_DIR] [FLIGHTS] [RUNS]   (default: build, 1000, 3)
set -eu
build=$(cd "${1:-build}" && pwd)
flights=${2:-1000}
runs=${3:-3}
fixture="$build/bench/tripdose_bench"
quick="$build/tests/tripdose-standin-quick"
for f in "$build/bin/tripdose" "$build/bin/sumdose" "$build/bin/arclen" "$fixture" "$quick"; do
  [ -x "$f" ] || { echo "missing $f: build tripdose, sumdose, arclen, tripdose_bench and tripdose-standin-quick first" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "missing /usr/bin/time (GNU time)" >&2; exit 1; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$fixture" --write-fixture "$dir/data" "$flights"

# The stand-ins' program directory: tripdose with quick children.
mkdir "$dir/quick"
cp "$build/bin/tripdose" "$dir/quick/tripdose"
cp "$quick" "$dir/quick/arclen"
cp "$quick" "$dir/quick/sumdose"

# Runs tripdose RUNS times; prints the median wall time in seconds and the
# largest peak resident set (kB) of tripdose and its children.
measure() {
  program=$1
  i=0
  : > "$dir/times"
  while [ "$i" -lt "$runs" ]; do
    (cd "$dir/data" && /usr/bin/time -f "%e %M" -o "$dir/one" "$program" BENCH.BIG </dev/null >/dev/null)
    cat "$dir/one" >> "$dir/times"
    i=$((i + 1))
  done
  sort -n "$dir/times" | awk -v n="$runs" '{ t[NR] = $1; if ($2 > m) m = $2 } END { print t[int((n + 1) / 2)], m }'
}

real=$(measure "$build/bin/tripdose")
trips=$(grep -c '^Trip #' "$dir/data/BENCH.ANS")
results=$(grep -c 'Effective dose' "$dir/data/BENCH.ANS")
stand=$(measure "$dir/quick/tripdose")

echo "$flights flights ($results computed in the report of $trips trips), median of $runs runs"
echo "$real" | awk -v n="$flights" '{ printf "real children:     %7.2f s  %8.1f flights/s  peak %6d kB\n", $1, n / $1, $2 }'
echo "$stand" | awk -v n="$flights" '{ printf "stand-in children: %7.2f s  %8.1f flights/s  peak %6d kB\n", $1, n / $1, $2 }'
echo "$real $stand" | awk '{ printf "ratio real / stand-in: %.2f\n", $1 / $3 }'
