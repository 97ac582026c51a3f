#!/bin/sh
# Whole-process timing of tripdose over FLIGHTS flights of DEMO.BIG's routes,
# in a working directory made by makedemo from a small airport list: with the
# real children (arclen, sumdose) against the same run with stand-ins, two-line
# /bin/sh scripts that write a fixed answer, whose two process starts per
# flight are the floor of the design. PAIRS alternating pairs, the medians and
# their ratio.
#
#   bench/tripdose-bench.sh [BUILD_DIR] [PAIRS] [FLIGHTS]   (default: build, 30, 400)
set -eu
build=$(cd "${1:-build}" && pwd)
pairs=${2:-30}
flights=${3:-400}
bin="$build/bin"
for f in tripdose sumdose arclen makedemo reindex; do
  [ -x "$bin/$f" ] || { echo "missing $bin/$f: build the suite first" >&2; exit 1; }
done

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# The airports of DEMO.BIG's flights, as the converter of the open data set
# writes them.
tab=$(printf '\t')
sed "s/|/$tab/g" > "$dir/airports.tsv" <<'EOF'
KJFK|KJFK|JFK|John F Kennedy International Airport|New York|40.639447|-73.779317|13|yes
EGLL|EGLL|LHR|London Heathrow Airport|London|51.4706|-0.461941|83|yes
KLAX|KLAX|LAX|Los Angeles International Airport|Los Angeles|33.942501|-118.407997|125|yes
RJAA|RJAA|NRT|Narita International Airport|Narita|35.764702|140.386002|141|yes
EDDF|EDDF|FRA|Frankfurt Airport|Frankfurt am Main|50.036521|8.561268|364|yes
YSSY|YSSY|SYD|Sydney Kingsford Smith International Airport|Sydney|-33.946098|151.177002|21|yes
KSFO|KSFO|SFO|San Francisco International Airport|San Francisco|37.618999|-122.375|13|yes
EOF
"$bin/makedemo" "$dir/airports.tsv" "$dir/data" >/dev/null
(cd "$dir/data" && "$bin/reindex" </dev/null >/dev/null)

# FLIGHTS flights: DEMO.BIG's five over and over, the last round cut short.
demo=$(grep -c '^___________' "$dir/data/DEMO.BIG")
awk -v want="$flights" -v per="$demo" '
  { line[NR] = $0 } /^___________/ { ends[++n] = NR }
  END {
    for (k = 0; k < want; ++k) {
      i = k % per; first = i == 0 ? 1 : ends[i] + 1
      for (j = first; j <= ends[i + 1]; ++j) print line[j]
    }
  }' "$dir/data/DEMO.BIG" | tr -d '\r' | sed 's/$/\r/' > "$dir/data/BENCH.BIG"

# The stand-ins' program directory: tripdose beside the two scripts.
mkdir "$dir/standin"
cp "$bin/tripdose" "$dir/standin/tripdose"
printf '#!/bin/sh\nprintf '"'"'stand-in\\r\\n\\r\\n\\r\\n\\r\\n 5000000 \\r\\n'"'"' > INVERSE.SAV\n' \
  > "$dir/standin/arclen"
printf '#!/bin/sh\nprintf '"'"' 1234.5 total microrem\\r\\n'"'"' > SUMDOSE.ANS\n' > "$dir/standin/sumdose"
chmod +x "$dir/standin/arclen" "$dir/standin/sumdose"

check() {
  (cd "$dir/data" && "$1" BENCH.BIG </dev/null >/dev/null)
  got=$(grep -c 'Effective dose' "$dir/data/BENCH.ANS" || true)
  [ "$got" -eq "$flights" ] || { echo "$1: $got of $flights flights computed" >&2; exit 1; }
}
check "$bin/tripdose"
check "$dir/standin/tripdose"

(cd "$dir/data" && perl -MTime::HiRes=time -e '
  my ($pairs, $flights, @cmds) = @ARGV;
  open STDIN, "<", "/dev/null" or die;
  open STDOUT, ">", "/dev/null" or die;
  sub once { my $start = time; system { $_[0] } $_[0], "BENCH.BIG"; die "$_[0] failed\n" if $?; return time - $start }
  my @t = ([], []);
  for (1 .. $pairs) { push @{$t[$_]}, once($cmds[$_]) for 0, 1 }
  my @m = map { my @s = sort { $a <=> $b } @$_; @s % 2 ? $s[$#s / 2] : ($s[@s / 2 - 1] + $s[@s / 2]) / 2 } @t;
  printf STDERR "tripdose, %d flights, real children: median %6.3f s (%.2f ms a flight)\n", $flights, $m[0], $m[0] * 1e3 / $flights;
  printf STDERR "tripdose, %d flights, sh stand-ins:   median %6.3f s (%.2f ms a flight, %d pairs)\n", $flights, $m[1], $m[1] * 1e3 / $flights, $pairs;
  printf STDERR "ratio real / stand-in: %.2f\n", $m[0] / $m[1];
' "$pairs" "$flights" "$bin/tripdose" "$dir/standin/tripdose" 2>&1)
