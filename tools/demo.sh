#!/usr/bin/env bash
# Draws a map from the bundled example inputs.
set -eu
bin=${1:-build/varnel}
cd "$(dirname "$0")/.."
mkdir -p out
"$bin" -gif out/demo.gif -seq examples/NC_005816.gb
echo "Map written to out/demo.gif"
