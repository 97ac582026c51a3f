#!/usr/bin/env bash
# From a fresh Debian machine to a computed demo flight file: installs the
# packages, builds the suite, writes the demo working directory demo/ and
# runs the batch dose job on its flight file, then shows the report. At a
# terminal it then starts kovamain in demo/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
scripts/make-demo.sh demo
cd demo
../build/bin/tripdose DEMO.BIG
echo
echo "== demo/DEMO.ANS"
cat DEMO.ANS

# The suite itself, at a terminal: kovamain in the demo directory.
if [ -t 0 ] && [ -t 1 ]; then
  exec ../build/bin/kovamain
fi
echo
echo "No terminal: kovamain is not started."
