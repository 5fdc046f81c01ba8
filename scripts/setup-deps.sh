#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing; packages
# named on the command line are installed as well (the tests name theirs).
set -euo pipefail

packages=(clang cmake ninja-build pkg-config ccache
          qt6-base-dev qt6-httpserver-dev qcoro-qt6-dev libsqlite3-dev
          # printing and PDF (the print dialog, the printer engines)
          libqt6printsupport6
          # the fonts a PDF embeds, cut down to the glyphs used
          libharfbuzz-dev libharfbuzz-subset0
          qt6-svg-dev libgl-dev python3
          # the interface languages: lupdate and lrelease
          qt6-l10n-tools qt6-tools-dev
          # WebP pictures of the site (read and kept offline; the simulator makes them)
          qt6-image-formats-plugins
          # reading aloud: the espeak-ng library with its Bengali voice, and sound output
          libespeak-ng-dev espeak-ng-data qt6-multimedia-dev
          # packaging and its checks: dpkg-shlibdeps for the .deb's dependencies,
          # the validators of the desktop entry and the AppStream metadata
          dpkg-dev desktop-file-utils appstream
          "$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
