#!/usr/bin/env bash
# Builds the Debian package from the build folder, unpacks it into an empty
# root and starts the programs from there. With CI=true (as root, and not in
# a sanitizer build) it also installs the package with dpkg -i, starts the
# installed programs and removes the package again.
#   test-package.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2

for tool in cpack dpkg-deb dpkg-shlibdeps; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

echo "== cpack -G DEB"
(cd "$build" && cpack -G DEB -B "$work/out" --config CPackConfig.cmake) >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack failed"; }
debs=("$work"/out/gridvane_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || { cat "$work/cpack.log"; fail "cpack made no gridvane_*.deb"; }
echo "package: $(basename "$deb")"

echo "== control fields"
control=$(dpkg-deb --field "$deb")
echo "$control"
depends=$(dpkg-deb --field "$deb" Depends)
depends_on() { tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//' | grep -qxF "$1"; }
required=(libc6 libstdc++6 libqt6core6 fonts-liberation fonts-wine libqt6svg6)
[ -x "$build/gridvane" ] && required+=(libqt6widgets6 libqt6gui6)
for dep in "${required[@]}"; do
  depends_on "$dep" || fail "Depends lacks $dep: $depends"
done
[ "$(dpkg-deb --field "$deb" Recommends)" = "qt6-translations-l10n" ] || fail "Recommends is not qt6-translations-l10n"
[ "$(dpkg-deb --field "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "wrong architecture"

echo "== contents"
root=$work/root
dpkg-deb -x "$deb" "$root"
expected=(
  usr/share/applications/gridvane.desktop
  usr/share/metainfo/com.hollowmere.gridvane.metainfo.xml
  usr/share/mime/packages/gridvane.xml
  usr/share/icons/hicolor/scalable/apps/gridvane.svg
  usr/share/icons/hicolor/scalable/mimetypes/application-x-gridvane-puzzle.svg
  usr/share/man/man1/gridvane.1.gz
  usr/share/man/man1/gridvane-cli.1.gz
)
if [ -x "$build/gridvane-cli" ]; then
  module=$(cd "$root" && find usr/lib -path '*/gridvane/gridvane-cli-pdf.so' | head -n 1)
  expected+=("${module:-usr/lib/gridvane/gridvane-cli-pdf.so}")
fi
for size in 16 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/gridvane.png"
             "usr/share/icons/hicolor/${size}x${size}/mimetypes/application-x-gridvane-puzzle.png")
done
programs=()
[ -x "$build/gridvane" ] && programs+=(gridvane)
[ -x "$build/gridvane-cli" ] && programs+=(gridvane-cli)
for program in "${programs[@]}"; do
  expected+=("usr/bin/$program")
done
for catalog in "$build"/locale/*/LC_MESSAGES/*.mo; do
  [ -e "$catalog" ] || continue
  expected+=("usr/share/gridvane/locale/${catalog#"$build"/locale/}")
done
# Nothing in the shared catalog tree, where the plain domain names could
# clash with another package's.
[ ! -e "$root/usr/share/locale" ] || fail "the package installs into /usr/share/locale"
for path in "${expected[@]}"; do
  [ -e "$root/$path" ] || fail "the package lacks /$path"
done
for size in 16 256; do
  file "$root/usr/share/icons/hicolor/${size}x${size}/apps/gridvane.png" | grep -q "PNG image data, $size x $size" \
    || fail "gridvane.png at $size is not a $size x $size PNG"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/gridvane.desktop" || fail "installed desktop entry is invalid"
fi

# The programs run from the unpacked root with a fresh HOME. Sanitizer
# builds report Qt's and fontconfig's one-off allocations as leaks.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
mkdir -p "$HOME"
export ASAN_OPTIONS=detect_leaks=0

check_cli() { # check_cli BIN: it solves, and prints through the printing module installed with it
  local bin=$1 out status=0
  out=$("$bin" solve "$source/examples/easy.sud" 2>&1) || status=$?
  echo "$out"
  [ "$status" -eq 0 ] || fail "$bin solve examples/easy.sud exited with $status"
  head -n 1 <<<"$out" | grep -q '^  Solution found: ' || fail "$bin solve printed no solution line"
  QT_QPA_PLATFORM=offscreen "$bin" print --pdf - "$source/examples/easy.sud" >"$work/sheet.pdf" \
    || fail "$bin print --pdf - examples/easy.sud failed"
  head -c 5 "$work/sheet.pdf" | grep -q '^%PDF-' || fail "$bin print wrote no PDF"
}

check_window() { # check_window BIN: the window program starts and keeps running
  local bin=$1 status=0
  QT_QPA_PLATFORM=offscreen timeout -s TERM 4 "$bin" >"$work/window.log" 2>&1 || status=$?
  cat "$work/window.log"
  [ "$status" -eq 124 ] || fail "$bin ended after less than 4 s with status $status"
}

# The command of the desktop entry, found on PATH as a launcher finds it,
# with the file a launcher puts for %f: a puzzle file, opened at start.
desktop_command() { sed -n 's/^Exec=//p' "$1/usr/share/applications/gridvane.desktop"; }
printf '; Given\r\n5,3\r\n' >"$work/given.sud"
with_file() { local command=$1; echo "${command/\%f/$work/given.sud}"; }

for program in "${programs[@]}"; do
  echo "== $program from the unpacked root"
  case $program in
    gridvane-cli) check_cli "$root/usr/bin/gridvane-cli" ;;
    gridvane)
      command=$(desktop_command "$root")
      [ "$command" = "gridvane %f" ] || fail "the desktop entry runs '$command', not 'gridvane %f'"
      # A double click on a puzzle file opens it: the entry declares the
      # type that the MIME package defines.
      mime=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$root/usr/share/mime/packages/gridvane.xml")
      grep -q "^MimeType=\(.*;\)\?$mime;" "$root/usr/share/applications/gridvane.desktop" \
        || fail "the desktop entry does not declare the puzzle type '$mime'"
      # shellcheck disable=SC2086 # the command is split into words as a launcher splits it
      PATH=$root/usr/bin:$PATH check_window $(with_file "$command")
      ;;
  esac
done
[ ${#programs[@]} -gt 0 ] || echo "note: no program built yet, only the data files were checked"

if [ "${CI:-}" = true ] && [ "$(id -u)" -eq 0 ]; then
  if ldd "$build/gridvane-cli" 2>/dev/null | grep -q 'libasan\|libubsan'; then
    echo "note: sanitizer build, dpkg -i left to the plain build"
  elif dpkg-query -W -f='${Status}' gridvane 2>/dev/null | grep -q 'install ok installed'; then
    echo "note: a gridvane package is installed already; dpkg -i left out so as not to replace it"
  else
    echo "== dpkg -i"
    dpkg -i "$deb" || fail "dpkg -i failed"
    trap 'dpkg -r gridvane >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
    grep -q '^50:application/x-gridvane-puzzle:\*\.sud$' /usr/share/mime/globs2 \
      || fail "the installed MIME database does not know *.sud"
    for program in "${programs[@]}"; do
      case $program in
        gridvane-cli) check_cli /usr/bin/gridvane-cli ;;
        # shellcheck disable=SC2046 # split into words as a launcher splits it
        gridvane) check_window $(with_file "$(desktop_command "")") ;;
      esac
    done
    dpkg -r gridvane || fail "dpkg -r failed"
  fi
fi
echo "Debian package: ok"
