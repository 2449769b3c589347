#!/usr/bin/env bash
# Installs what varnel needs to build and test, when it is missing.
# Run as root on Debian it installs with apt-get; otherwise it says what
# to install. Does nothing when everything is there.
#   tools/setup.sh          what building, the demo and the tests need
#   tools/setup.sh --fuzz   the same and clang with its fuzzer runtime
set -u
fuzz=0
[ "${1:-}" = --fuzz ] && fuzz=1

need=()
have_cmd() { command -v "$1" >/dev/null 2>&1; }

have_cmd g++ || need+=(g++)
have_cmd cmake || need+=(cmake)
have_cmd make || need+=(make)
have_cmd pkg-config || need+=(pkg-config)
pkg-config --exists gdlib 2>/dev/null || need+=(libgd-dev)
pkg-config --exists zlib 2>/dev/null || need+=(zlib1g-dev)
# cairo draws the PDF and the scaled PNG, in DejaVu Sans Mono.
pkg-config --exists cairo cairo-pdf 2>/dev/null || need+=(libcairo2-dev)
pkg-config --exists fontconfig 2>/dev/null || need+=(libfontconfig-dev)
pkg-config --exists libpng 2>/dev/null || need+=(libpng-dev)
[ -f /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf ] || need+=(fonts-dejavu-core)
# What the tests read the SVG and PDF maps back with.
have_cmd xmllint || need+=(libxml2-utils)
have_cmd rsvg-convert || need+=(librsvg2-bin)
{ have_cmd pdftotext && have_cmd pdffonts && have_cmd pdftoppm; } || need+=(poppler-utils)
{ [ -f /usr/include/gtest/gtest.h ] && { [ -f /usr/lib/x86_64-linux-gnu/libgtest.a ] || ls /usr/lib/*/libgtest.a >/dev/null 2>&1 || [ -f /usr/lib/libgtest.a ]; }; } || need+=(libgtest-dev googletest)
# Biopython, the independent GenBank reader the tests compare with.
/usr/bin/python3 -c 'import Bio' >/dev/null 2>&1 || need+=(python3-biopython)
# clang and its libFuzzer runtime, for the fuzz targets of make check.
if [ $fuzz = 0 ]; then
  :
elif have_cmd clang++; then
  clang_major=$(clang++ -dumpversion 2>/dev/null | cut -d. -f1)
  ls /usr/lib/llvm-"${clang_major:-0}"/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a >/dev/null 2>&1 ||
    ls /usr/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a >/dev/null 2>&1 ||
    need+=("libclang-rt-${clang_major:-14}-dev")
else
  need+=(clang libclang-rt-14-dev)
fi
# Optional extra: imagemagick to turn maps into PNG.
if [ "${VARNEL_SETUP_EXTRAS:-0}" = 1 ]; then
  have_cmd convert || need+=(imagemagick)
fi

if [ ${#need[@]} -eq 0 ]; then
  exit 0
fi

echo "varnel: missing: ${need[*]}"
if [ "$(id -u)" = 0 ] && have_cmd apt-get; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq "${need[@]}" >/dev/null || {
    echo "varnel: apt-get could not install: ${need[*]}" >&2
    exit 1
  }
  echo "varnel: installed: ${need[*]}"
else
  echo "varnel: please install them, for example: sudo apt-get install ${need[*]}" >&2
  exit 1
fi
