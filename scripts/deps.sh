#!/bin/bash
# Installs the Debian packages of scripts/packages.txt that are missing, and the EUC-JP locale, as
# root or through sudo; without either it names what is missing and the command that installs it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mapfile -t pkgs < <(grep -v '^\s*#' "$here/packages.txt" | grep -v '^\s*$')
# One query for the whole list keeps a run with nothing missing quick.
installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${pkgs[@]}" 2>/dev/null || true)
missing=()
for p in "${pkgs[@]}"; do
  grep -qx "$p install ok installed" <<<"$installed" || missing+=("$p")
done
locale_cmd=()
if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.eucjp$'; then
  locale_cmd=(localedef -i ja_JP -f EUC-JP ja_JP.eucJP)
fi

if [ ${#missing[@]} -gt 0 ] || [ ${#locale_cmd[@]} -gt 0 ]; then
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      what=("${missing[@]}") steps=()
      [ ${#missing[@]} -eq 0 ] ||
        steps+=("apt-get update && apt-get install -y --no-install-recommends ${missing[*]}")
      [ ${#locale_cmd[@]} -eq 0 ] || { what+=("the locale ja_JP.eucJP"); steps+=("${locale_cmd[*]}"); }
      joined=$(printf ' && %s' "${steps[@]}")
      printf -v listed '%s, ' "${what[@]}"
      echo "kiv: missing: ${listed%, }" >&2
      echo "kiv: install them as root with: su -c '${joined# && }'" >&2
      exit 1
    fi
    sudo=(sudo)
  fi
  if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
  [ ${#locale_cmd[@]} -eq 0 ] || "${sudo[@]}" "${locale_cmd[@]}"
fi
# The project's font aliases, indexed for the X servers' font path.
if [ ! -f "$here/../fonts/fonts.dir" ] || [ "$here/../fonts/fonts.alias" -nt "$here/../fonts/fonts.dir" ]; then
  mkfontdir "$here/../fonts" >/dev/null 2>&1 || true
fi
