#!/usr/bin/env bash
# Draws a map from the bundled example inputs: the annotation of plasmid
# pPCP1 (NC_005816) with, above each map line, the homogeneous ranges and
# the probability curves of a two-regime (GC-rich / AT-rich) hidden Markov
# model fitted to its DNA. The results file was made with
#   zorvgen -gb examples/NC_005816.gb -o examples/NC_005816.zorv
set -eu
bin=${1:-build/varnel}
cd "$(dirname "$0")/.."
mkdir -p out
"$bin" -gif out/demo.gif -seq examples/NC_005816.gb \
    -zorv examples/NC_005816.zorv -plage out/demo.plage
echo "Map written to out/demo.gif"
echo "Homogeneous ranges written to out/demo.plage"
# The same map for a paper or a slide: SVG and PDF, and a PNG three times
# the size of the GIF.
"$bin" -o out/demo.svg -o out/demo.pdf -seq examples/NC_005816.gb \
    -zorv examples/NC_005816.zorv >/dev/null
"$bin" -o out/demo.png -scale 3 -seq examples/NC_005816.gb \
    -zorv examples/NC_005816.zorv >/dev/null
echo "The same map written to out/demo.svg, out/demo.pdf and out/demo.png (scale 3)"
# The same map with every capability of the preset for papers switched on.
"$bin" -o out/publication.svg -o out/publication.png -scale 2 -seq examples/NC_005816.gb \
    -zorv examples/NC_005816.zorv -conf examples/publication.conf >/dev/null
echo "With examples/publication.conf: out/publication.svg and out/publication.png (scale 2)"
