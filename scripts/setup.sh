#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# Safe to run again; waits for another apt that holds the lock. Needs root (or sudo).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git tzdata
  clang-14 libclang-rt-14-dev clang-format lld valgrind
  libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libstb-dev libvorbis-dev
  xvfb xauth fonts-noto-core fonts-noto-cjk
  librsvg2-dev librsvg2-bin libcairo2-dev libfribidi-dev libharfbuzz-dev libunibreak-dev
  libsndfile1-dev libpixman-1-dev
  espeak-ng libespeak-ng-dev sox libyaml-cpp-dev
  libcurl4-openssl-dev libcpp-httplib-dev libssl-dev openssl
  nlohmann-json3-dev libsimdjson-dev libpugixml-dev libsqlite3-dev libpcre2-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#packages[@]} packages are installed"
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then as_root=(sudo); else
    echo "setup: missing packages: ${missing[*]}" >&2
    echo "setup: run this script as root to install them" >&2
    exit 1
  fi
fi

echo "setup: installing ${missing[*]}"
apt_opts=(-o DPkg::Lock::Timeout=600 -y -q)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get "${apt_opts[@]}" update
"${as_root[@]}" apt-get "${apt_opts[@]}" install --no-install-recommends "${missing[@]}"
echo "setup: done"
