#!/usr/bin/env bash
# Installs every Debian package the build and the tests need. Safe to run again.
# --fuzz also installs clang and its libFuzzer runtime (scripts/fuzz.sh).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsqlite3-dev
  postgresql libpq-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libcairo2-dev libpango1.0-dev libjpeg-dev libqpdf-dev qpdf libzip-dev libssl-dev libcups2-dev
  nlohmann-json3-dev
  fonts-liberation2 poppler-utils
  qt6-base-dev qt6-qpa-plugins xvfb xauth
)
if [[ ${1:-} == --fuzz ]]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
