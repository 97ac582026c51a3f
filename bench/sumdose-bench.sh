#!/bin/sh
# Whole-process timing of sumdose on a 40-point route of one epoch against a
# bare process start (/bin/true): PAIRS alternating pairs, the medians and
# their ratio. An extra line times the 91-point route whose month needs two
# epochs the same way.
#
#   bench/sumdose-bench.sh [BUILD_DIR] [PAIRS]     (default: build, 30 pairs)
set -eu
build=$(cd "${1:-build}" && pwd)
pairs=${2:-30}
sumdose="$build/bin/sumdose"
fixture="$build/bench/sumdose_bench"
for f in "$sumdose" "$fixture"; do
  [ -x "$f" ] || { echo "missing $f: build the targets sumdose and sumdose_bench first" >&2; exit 1; }
done

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/one" "$dir/two"
"$fixture" --write-fixture "$dir/one" one-epoch
"$fixture" --write-fixture "$dir/two" two-epochs

# Times PAIRS alternating runs of the program and /bin/true in a directory
# (fork and exec from perl, no shell; standard input and output /dev/null)
# after a few runs that warm the page cache; prints the two medians in
# microseconds and their ratio.
pairs_of() {
  (cd "$1" && perl -MTime::HiRes=time -e '
    my ($pairs, @cmds) = @ARGV;
    open STDIN, "<", "/dev/null" or die;
    open STDOUT, ">", "/dev/null" or die;
    sub once { my $start = time; system { $_[0] } $_[0]; die "$_[0] failed\n" if $?; return (time - $start) * 1e6 }
    once($_) for (@cmds) x 5;
    my @t = ([], []);
    for (1 .. $pairs) { push @{$t[$_]}, once($cmds[$_]) for 0, 1 }
    my @m = map { my @s = sort { $a <=> $b } @$_; @s % 2 ? $s[$#s / 2] : ($s[@s / 2 - 1] + $s[@s / 2]) / 2 } @t;
    printf STDERR "%.0f %.0f %.2f\n", $m[0], $m[1], $m[0] / $m[1];
  ' "$pairs" "$sumdose" /bin/true 2>&1 >/dev/null)
}

(cd "$dir/one" && "$sumdose" </dev/null >/dev/null && head -1 SUMDOSE.ANS)
one=$(pairs_of "$dir/one")
two=$(pairs_of "$dir/two")
echo "$one" | awk -v n="$pairs" '{ printf "sumdose, 40 points, one epoch:   median %6d us, /bin/true %6d us (%d pairs)\n", $1, $2, n }'
echo "$two" | awk -v n="$pairs" '{ printf "sumdose, 91 points, two epochs:  median %6d us, /bin/true %6d us, ratio %.2f\n", $1, $2, $3 }'
echo "$one" | awk '{ printf "ratio sumdose / true: %.2f\n", $3 }'
