#!/usr/bin/env bash
# Private CUPS scheduler for the print tests: its own configuration, spool,
# cache, state and logs under DIR, reached only through the socket DIR/cups.sock
# (CUPS_SERVER=DIR/cups.sock); the machine's own scheduler and queues are
# never touched. Queues printing into DIR/capture/QUEUE/job-N (the job's
# options beside it in options-N):
#   raw     a raw queue ("-m raw", make and model "Local Raw Printer")
#   text    an ordinary queue whose driver passes text/plain through unchanged
#   raw2    a second raw queue, and -stores, a raw queue named like an
#           option; both print into capture/raw
# the classes rawclass (raw and raw2) and mixedclass (raw and text), and raw
# as the default printer. DIR/locale gets the German locale
# (de_DE.UTF-8, for LOCPATH) when the system has none.
#   testcups.sh start DIR | stop DIR | restart DIR
# Without cupsd on the machine, start does nothing and the tests skip. restart
# starts the scheduler again on DIR as it was left, queues and jobs kept, after
# a test ended it.
set -euo pipefail
cmd=${1:?}
dir=${2:?}
. "$(dirname "$0")/../../tools/endprocess.sh"
export PATH="$PATH:/usr/sbin:/sbin"
# CUPS' answers are read in its own words.
export LC_ALL=C

stop() {
  local pidfile="$dir/state/cupsd.pid"
  [ -f "$pidfile" ] || return 0
  local pid
  pid=$(cat "$pidfile")
  # Only a cupsd started on this folder's configuration is ever ended.
  if [ -n "$pid" ] && grep -qF "$dir/conf/cupsd.conf" "/proc/$pid/cmdline" 2>/dev/null; then
    end_process "$pid"
  fi
  rm -f "$pidfile"
}

# The scheduler on the folder's configuration, waited for until it answers.
run() {
  # Without -f cupsd returns once it listens; its pid goes to state/cupsd.pid.
  cupsd -c "$dir/conf/cupsd.conf" -s "$dir/conf/cups-files.conf" </dev/null >"$dir/log/cupsd.out" 2>&1 || {
    cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null
    exit 1
  }
  export CUPS_SERVER="$dir/cups.sock" CUPS_SERVERROOT="$dir/conf"
  for _ in $(seq 100); do
    [ -S "$CUPS_SERVER" ] && lpstat -r 2>/dev/null | grep -q "scheduler is running" && break
    sleep 0.1
  done
  if ! lpstat -r | grep -q "scheduler is running"; then
    echo "testcups: cupsd did not come up on $CUPS_SERVER" >&2
    cat "$dir/log/error_log" >&2 2>/dev/null || true
    stop
    exit 1
  fi
}

case "$cmd" in
start)
  stop
  rm -rf "$dir"
  if ! command -v cupsd >/dev/null 2>&1; then
    echo "testcups: cupsd is not installed (tools/install-deps.sh --tests); the print tests against CUPS skip"
    exit 0
  fi
  mkdir -p "$dir"/{conf/ppd,conf/ssl,bin/backend,bin/daemon,bin/filter,spool,tmp,cache,state,log,capture/raw,capture/text}
  # cupsd runs nothing from a folder or file others may write to.
  chmod 0755 "$dir" "$dir/bin" "$dir/bin/backend" "$dir/bin/daemon" "$dir/bin/filter"
  # The system's helpers and filters, and the test's own backend.
  for d in daemon filter; do
    for f in /usr/lib/cups/"$d"/*; do
      [ -e "$f" ] && ln -s "$f" "$dir/bin/$d/"
    done
  done
  # capture:FOLDER writes each job's bytes, exactly as the queue passes them
  # on, to FOLDER/job-N (whole files only: written aside, then renamed), and
  # the job's options as CUPS hands them on to FOLDER/options-N first. Mode
  # 0700 makes cupsd run it as the scheduler's own user, which owns FOLDER.
  cat >"$dir/bin/backend/capture" <<'EOF'
#!/bin/sh
if [ $# -eq 0 ]; then
  echo 'direct capture "Unknown" "Velmora test capture"'
  exit 0
fi
folder=${DEVICE_URI#capture:}
printf '%s\n' "$5" >"$folder/options-$1" || exit 1
if [ $# -ge 6 ]; then cat "$6"; else cat; fi >"$folder/.job-$1" || exit 1
mv "$folder/.job-$1" "$folder/job-$1"
EOF
  chmod 0700 "$dir/bin/backend/capture"
  cat >"$dir/conf/cups-files.conf" <<EOF
ServerRoot $dir/conf
ServerBin $dir/bin
RequestRoot $dir/spool
TempDir $dir/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
Printcap $dir/printcap
SystemGroup $(id -gn)
Sandboxing Relaxed
FileDevice Yes
EOF
  # Everybody may do everything: the socket is the test's alone.
  cat >"$dir/conf/cupsd.conf" <<EOF
LogLevel info
Listen $dir/cups.sock
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
  # A driver for text whose filter is none at all: the capture holds the very
  # bytes the spooler handed to lp.
  cat >"$dir/text.ppd" <<'EOF'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "VELTEXT.PPD"
*Manufacturer: "Velmora"
*Product: "(Text Capture)"
*ModelName: "Velmora Text Capture"
*ShortNickName: "Velmora Text Capture"
*NickName: "Velmora Text Capture"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter: "text/plain 0 -"
*OpenUI *PageSize: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: ""
*CloseUI: *PageSize
*DefaultImageableArea: A4
*ImageableArea A4/A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
EOF
  run
  # CUPS warns that raw queues and drivers are deprecated; it keeps them.
  lpadmin -p raw -E -v "capture:$dir/capture/raw" -m raw 2>/dev/null
  lpadmin -p text -E -v "capture:$dir/capture/text" -P "$dir/text.ppd" 2>/dev/null
  lpadmin -p raw2 -E -v "capture:$dir/capture/raw" -m raw 2>/dev/null
  lpadmin -p-stores -E -v "capture:$dir/capture/raw" -m raw 2>/dev/null
  lpadmin -p raw -c rawclass
  lpadmin -p raw2 -c rawclass
  lpadmin -p raw -c mixedclass
  lpadmin -p text -c mixedclass
  cupsenable rawclass mixedclass
  cupsaccept rawclass mixedclass
  lpadmin -d raw
  # A German desktop needs the German locale: made here when the system lacks it.
  if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf-\?8'; then
    mkdir -p "$dir/locale"
    # localedef ends non-zero on mere warnings: the made locale is what counts.
    localedef -i de_DE -f UTF-8 "$dir/locale/de_DE.UTF-8" >"$dir/log/localedef.out" 2>&1 || true
    [ -f "$dir/locale/de_DE.UTF-8/LC_MESSAGES/SYS_LC_MESSAGES" ] ||
      echo "testcups: could not make the German locale (package locales): $(tail -1 "$dir/log/localedef.out")" >&2
  fi
  ;;
stop)
  stop
  ;;
restart)
  stop
  run
  ;;
*)
  echo "usage: $0 start DIR | stop DIR | restart DIR" >&2
  exit 2
  ;;
esac
