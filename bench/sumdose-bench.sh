#!/bin/sh
# Whole-process timing of sumdose: one run on a 91-point route whose month
# needs two epochs, against a trivial process (/bin/true) for the ratio.
# Uses hyperfine when present, else a loop that reports the median.
#
#   bench/sumdose-bench.sh [BUILD_DIR] [RUNS]     (default: build, 200 runs)
set -eu
build=$(cd "${1:-build}" && pwd)
runs=${2:-200}
sumdose="$build/bin/sumdose"
fixture="$build/bench/sumdose_bench"
for f in "$sumdose" "$fixture"; do
  [ -x "$f" ] || { echo "missing $f: build the targets sumdose and sumdose_bench first" >&2; exit 1; }
done

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$fixture" --write-fixture "$dir"
cd "$dir"
"$sumdose" </dev/null >/dev/null   # warm the page cache, and check it works
head -1 SUMDOSE.ANS

if command -v hyperfine >/dev/null 2>&1; then
  hyperfine -N --warmup 10 --runs "$runs" --export-json "$dir/times.json" "$sumdose" /bin/true </dev/null
  perl -MJSON::PP -e '
    local $/; open my $f, "<", $ARGV[0] or die; my $r = decode_json(<$f>)->{results};
    printf "%-40s median %8.0f us\n", $_->{command}, $_->{median} * 1e6 for @$r;
    printf "ratio %.2f\n", $r->[0]{median} / $r->[1]{median};
  ' "$dir/times.json"
  exit 0
fi

# Without hyperfine: perl times each run (fork and exec, no shell) and
# reports the medians.
perl -MTime::HiRes=time -e '
  my ($runs, @cmds) = @ARGV;
  my %median;
  for my $cmd (@cmds) {
    my @t;
    for (1 .. $runs) {
      my $start = time;
      system { $cmd } $cmd;
      push @t, (time - $start) * 1e6;
    }
    @t = sort { $a <=> $b } @t;
    $median{$cmd} = $t[int($runs / 2)];
    printf "%-40s median %8.0f us over %d runs\n", $cmd, $median{$cmd}, $runs;
  }
  printf "ratio %.2f\n", $median{$cmds[0]} / $median{$cmds[1]};
' "$runs" "$sumdose" /bin/true </dev/null
