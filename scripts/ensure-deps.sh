#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the window need, when missing,
# and any further packages named as arguments (clang for the sanitizer and fuzz builds).
set -euo pipefail

packages=(g++ make cmake qt6-base-dev qt6-qpa-plugins libqt6svg6 libgl-dev libgtest-dev
          libgmock-dev libbenchmark-dev libcli11-dev fonts-dejavu-core
          patch desktop-file-utils appstream man-db dpkg-dev file lintian
          shared-mime-info libglib2.0-bin libxml2-utils "$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "error: these Debian packages are missing: ${missing[*]}" >&2
  echo "Install them as root (apt-get install ${missing[*]}) and run this again." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get -o DPkg::Lock::Timeout=300 update -qq
"${as_root[@]}" apt-get -o DPkg::Lock::Timeout=300 install -y -qq --no-install-recommends "${missing[@]}"
