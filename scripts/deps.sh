#!/usr/bin/env bash
# Debian 12 packages the build, the tests and the program need. Sourced by the other scripts:
# installs what is missing with apt-get when run as root, otherwise says what to install.
set -euo pipefail

VELAQUA_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  clang libclang-rt-14-dev clang-format clang-tidy
  qt6-base-dev libqt6svg6-dev qt6-svg-dev qt6-translations-l10n
  libuemf-dev libjpeg-dev
  libzip-dev libexpat1-dev libxlsxwriter-dev
  libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 fonts-urw-base35 libwmf-bin xvfb xauth
  r-base-core r-cran-factominer r-cran-ggridges
)

velaqua_install_dependencies() {
  local missing=()
  local package
  for package in "${VELAQUA_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "velaqua: missing Debian packages: ${missing[*]}" >&2
    echo "velaqua: install them with: sudo apt-get install ${missing[*]}" >&2
    return 1
  fi
  echo "velaqua: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
