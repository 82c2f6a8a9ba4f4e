#!/usr/bin/env bash
# Installs, with apt-get, whatever Vexomar needs to build, run and test,
# and only what is missing. Safe to run again: a complete machine does nothing.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev libgl-dev libbenchmark-dev
  # run time
  fonts-liberation qt6-translations-l10n libqt6svg6 qt6-qpa-plugins
  # tests only
  python3 python3-aiosmtpd poppler-utils xvfb xauth imagemagick
  # the Debian package and the checks of the desktop files
  dpkg-dev fakeroot file appstream desktop-file-utils
  # the end-to-end tests and the README's screenshots: keys, clicks, clipboard, window info
  xdotool xclip x11-utils
  # make fuzz: clang with libFuzzer and the sanitizers' runtime
  clang libclang-rt-14-dev
  # make bench: what the program starts and connects to before its first frame
  strace
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  SUDO=sudo
else
  SUDO=
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
