#!/usr/bin/env bash
# Makes the Debian package from the default build, installs it on this machine as a user would
# (apt-get install ./FILE.deb), runs the installed programs, and removes the package again.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! log=$(cpack --config build/default/CPackConfig.cmake 2>&1); then
  echo "$log" >&2
  exit 1
fi
deb=$(ls build/default/package/vemo-panel_*.deb)
version=$(dpkg-deb -f "$deb" Version)
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
work=$(mktemp -d)
remove() {
  DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -qq vemo-panel >/dev/null
  rm -rf "$work"
}
trap remove EXIT
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "./$deb" \
  >/dev/null

check() {  # check EXPECTED COMMAND...: the command succeeds and its output holds EXPECTED
  local out
  if ! out=$("${@:2}" 2>&1) || [[ $out != *"$1"* ]]; then
    echo "check_package: ${*:2} gave:" >&2
    echo "$out" >&2
    exit 1
  fi
}
# Without a display, as on a server: --help and --version must not need one.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
for program in vemo vemo-panel vemo-devsim; do
  check "$program $version" "/usr/bin/$program" --version
done
check "usage: vemo-panel" /usr/bin/vemo-panel --help
check "frequency = " env -C "$work" /usr/bin/vemo --simulate 0x82 get
echo "check_package: $deb installed and its programs ran; removing it"
