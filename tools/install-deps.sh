#!/usr/bin/env bash
# Installs what building, testing and running the program need (Debian 12).
# Only the server and client programs are installed, not the system's
# database service: the demo and the tests run servers of their own, so
# nothing else ever listens on port 3306 or starts at boot.
#   install-deps.sh          what the program and the demo need
#   install-deps.sh --tests  and what the tests need besides: CUPS (the
#                            print tests start a scheduler of their own),
#                            the locale data for a German desktop, and Xvfb
#                            with the XTest library (the tests that type
#                            through a real X display start one of their own),
#                            and a window manager, Openbox, with the X
#                            utilities that start it there and clear up after
#                            it (a few tests run under it, as on a desktop)
# fonts-liberation: faces of the same metrics as the Arial and Times New Roman
# that the sheets and titles name, where those faces are not installed.
set -euo pipefail
pkgs=(build-essential cmake ninja-build qt6-base-dev libqt6sql6-mysql libgl1-mesa-dev fonts-liberation
      mariadb-server-core mariadb-client-core python3 python3-xlrd)
if [ "${1:-}" = --tests ]; then
  pkgs+=(cups-daemon cups-client locales xvfb libx11-dev libxtst-dev openbox x11-utils)
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
