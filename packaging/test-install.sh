#!/usr/bin/env bash
# Installs the build into an empty prefix with cmake --install, moves the
# prefix elsewhere as a whole, and prints a sheet with the installed
# gridvane-cli from there: the program finds its printing module from its
# own folder, wherever the installation lies.
#   test-install.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
[ -x "$build/gridvane-cli" ] || { echo "SKIP: gridvane-cli is not built"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 \
  || { cat "$work/install.log"; fail "cmake --install failed"; }
mv "$work/prefix" "$work/moved"
cli=$work/moved/bin/gridvane-cli
[ -x "$cli" ] || fail "the install has no bin/gridvane-cli"
modules=("$work"/moved/lib*/gridvane/gridvane-cli-pdf.so "$work"/moved/lib/*/gridvane/gridvane-cli-pdf.so)
found=
for module in "${modules[@]}"; do [ -f "$module" ] && found=$module; done
[ -n "$found" ] || fail "the install has no gridvane-cli-pdf.so"
echo "module: ${found#"$work/moved/"}"

# The sheet comes from the installed module, not from the build folder's.
(cd "$work" && QT_QPA_PLATFORM=offscreen "$cli" print --pdf - "$source/examples/easy.sud" >"$work/sheet.pdf") \
  || fail "the installed gridvane-cli could not print"
head -c 5 "$work/sheet.pdf" | grep -q '^%PDF-' || fail "the installed gridvane-cli wrote no PDF"
out=$("$cli" solve "$source/examples/easy.sud")
head -n 1 <<<"$out" | grep -q '^  Solution found: ' || fail "the installed gridvane-cli solved nothing"
if LD_TRACE_LOADED_OBJECTS=1 "$cli" | grep -q libQt; then
  fail "the installed gridvane-cli loads Qt at start"
fi
echo "installed gridvane-cli: ok"
