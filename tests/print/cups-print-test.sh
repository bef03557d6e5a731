#!/usr/bin/env bash
# Runs the print-queue test against a private CUPS server, started here and
# stopped by its process id, with two cups-pdf queues: "GridvaneTest" (the
# default), whose printable area is the whole A4 page, and
# "GridvaneMargins", whose printable area leaves 34 pt on the left, 28 pt
# on the right, 57 pt at the top and 40 pt at the bottom. Each writes its
# PDFs into its own folder, GRIDVANE_CUPS_OUT and GRIDVANE_CUPS_MARGINS_OUT.
# With --no-queue the server runs without any queue. Exits 77 (skipped)
# where such a server cannot run.
#   cups-print-test.sh [--no-queue] TEST-PROGRAM [ARGS...]
set -euo pipefail

skip() {
  echo "SKIPPED: $*"
  exit 77
}

[ "$(id -u)" = 0 ] || skip "the cups-pdf backend and its configuration in /etc/cups need root"
for tool in /usr/sbin/cupsd /usr/sbin/lpadmin /usr/bin/lpstat; do
  [ -x "$tool" ] || skip "$tool is not installed (Debian package cups)"
done
queues=yes
if [ "${1:-}" = --no-queue ]; then
  queues=
  shift
fi
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -x /usr/lib/cups/backend/cups-pdf ] && [ -f "$ppd" ] ||
  skip "the cups-pdf backend is not installed (Debian package printer-driver-cups-pdf)"
[ -d /etc/cups ] && [ -w /etc/cups ] || skip "/etc/cups is not writable"

dir=$(mktemp -d /tmp/gridvane-cups.XXXXXX)
suffix=$(basename "$dir")
pdfconf=/etc/cups/cups-pdf-$suffix.conf
marginsconf=/etc/cups/cups-pdf-$suffix-margins.conf
pid=
child=
cleanup() {
  if [ -n "$child" ]; then
    kill "$child" 2>/dev/null || true
    wait "$child" 2>/dev/null || true
  fi
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -f "$pdfconf" "$marginsconf"
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

# cupsd runs its filters as an unprivileged user: they need to reach the
# folders, and to write the temporary one.
chmod 755 "$dir"
mkdir -p "$dir"/{spool,tmp,cache,state,log,out,out-margins}
chmod 1777 "$dir/tmp"
cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir
RequestRoot $dir/spool
TempDir $dir/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
SystemGroup root
CONF
cat >"$dir/cupsd.conf" <<CONF
Listen $dir/cups.sock
WebInterface No
Browsing No
LogLevel info
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$pdfconf" <<CONF
Out $dir/out
AnonDirName $dir/out
CONF
cat >"$marginsconf" <<CONF
Out $dir/out-margins
AnonDirName $dir/out-margins
CONF

# The two queues' PPDs differ from cups-pdf's own only in the printable area
# of A4.
area() {
  sed "s|^\*ImageableArea A4/A4: .*|*ImageableArea A4/A4: \"$1\"|" "$ppd" >"$2"
  grep -qxF "*ImageableArea A4/A4: \"$1\"" "$2" || skip "$ppd has no printable area for A4"
}
area "0 0 595 842" "$dir/whole-page.ppd"
area "34 40 567 785" "$dir/margins.ppd"

/usr/sbin/cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 &
pid=$!
export CUPS_SERVER=$dir/cups.sock
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || skip "cupsd cannot run here: $(tail -n 5 "$dir/log/cupsd.out" "$dir/log/error_log" 2>/dev/null)"
  lpstat -r >/dev/null 2>&1 && break
  sleep 0.1
done
lpstat -r >/dev/null 2>&1 || skip "cupsd did not start to listen on $CUPS_SERVER"

if [ -n "$queues" ]; then
  lpadmin -p GridvaneTest -E -v "cups-pdf:/$suffix" -P "$dir/whole-page.ppd"
  lpadmin -p GridvaneMargins -E -v "cups-pdf:/$suffix-margins" -P "$dir/margins.ppd"
  lpadmin -d GridvaneTest
  export GRIDVANE_CUPS_OUT=$dir/out GRIDVANE_CUPS_MARGINS_OUT=$dir/out-margins
else
  export GRIDVANE_CUPS_EMPTY=yes
fi

# In the background, so that a signal to this script cleans up at once.
"$@" &
child=$!
status=0
wait "$child" || status=$?
child=
if [ "$status" != 0 ]; then
  echo "--- CUPS error log"
  grep -E '^E |Job' "$dir/log/error_log" | tail -n 20 || true
fi
exit "$status"
