#!/usr/bin/env bash
# From a fresh Debian machine to a computed demo flight file: installs the
# packages, builds the suite, writes the demo working directory demo/ and
# runs the batch dose job on its flight file, then shows the report.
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
