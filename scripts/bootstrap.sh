#!/usr/bin/env bash
# Installs what building and testing need, and nothing that is already there.
#   scripts/bootstrap.sh            the Linux build and its tests
#   scripts/bootstrap.sh --windows  also the Windows cross build and Wine
set -euo pipefail

PY=${PYTHON:-python3}
APT_PACKAGES=(
  g++ cmake ninja-build pkg-config make
  libcairo2-dev libfreetype-dev libfontconfig-dev libharfbuzz-dev libfribidi-dev libx11-dev libxext-dev libstb-dev
  fonts-dejavu-core fonts-wqy-microhei libgtest-dev googletest
  xvfb xdotool x11-apps x11-xkb-utils imagemagick
)
if [ "${1:-}" = "--windows" ]; then
  APT_PACKAGES+=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64)
fi

missing=()
for pkg in "${APT_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
if ((${#missing[@]})); then
  echo "bootstrap: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

if ! "$PY" - <<'PYCHECK' 2>/dev/null
import importlib.metadata as m
v = m.version("pybind11")
assert int(v.split(".")[0]) == 3
for name in ("scikit-build-core", "pytest", "mypy"):
    m.version(name)
PYCHECK
then
  echo "bootstrap: installing Python build and test packages"
  "$PY" -m pip install -q "pybind11>=3,<4" "scikit-build-core>=0.10" pytest mypy
fi
