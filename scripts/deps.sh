#!/bin/bash
# Installs the Debian packages of scripts/packages.txt that are missing, and the EUC-JP locale.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mapfile -t pkgs < <(grep -v '^\s*#' "$here/packages.txt" | grep -v '^\s*$')
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.eucjp$'; then
  $SUDO localedef -i ja_JP -f EUC-JP ja_JP.eucJP
fi
# The project's font aliases, indexed for the X servers' font path.
if [ ! -f "$here/../fonts/fonts.dir" ] || [ "$here/../fonts/fonts.alias" -nt "$here/../fonts/fonts.dir" ]; then
  mkfontdir "$here/../fonts" >/dev/null 2>&1 || true
fi
