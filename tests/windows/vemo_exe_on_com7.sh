#!/usr/bin/env bash
# vemo.exe under Wine against the Linux simulated device on a pseudo-terminal that the Wine prefix
# maps as COM7. For each model: the scan tries COM0 to COM6 and finds COM7; get; set (model 0x78:
# a frequency whose 125 kHz fine field changes); a firmware update, after which the restarted
# device is found again on COM7 at its new release. Then --simulate, in-process on Windows.
#
#   vemo_exe_on_com7.sh WINE VEMO_EXE VEMO_DEVSIM WINE_PREFIX WORK_FOLDER
set -euo pipefail
wine=$1 vemo=$2 devsim=$3 prefix=$4 work=$5
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
export WINEPREFIX=$prefix WINEDEBUG=-all
if [ ! -x "$devsim" ]; then
  echo "no Linux vemo-devsim at $devsim: build the default preset first" >&2
  exit 1
fi
rm -rf "$work"
mkdir -p "$work"
"$source_dir/scripts/make_demo_firmware.py" "$work" >/dev/null
cd "$work"

sim=""
stop_sim() {
  if [ -n "$sim" ]; then kill "$sim" 2>/dev/null || true; wait "$sim" 2>/dev/null || true; fi
  rm -f "$prefix/dosdevices/com7"
}
trap stop_sim EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# Runs vemo.exe with the arguments; its output (standard output and error) in $out.
vemo() {
  out=$("$wine" "$vemo" "$@" 2>&1) || fail "vemo $* exited $?: $out"
}

expect() {
  grep -qF -- "$1" <<<"$out" || fail "expected '$1' in: $out"
}

# Wine's mount manager gives the machine's own serial ports (/dev/ttyS0 and so on) the first free
# COM numbers each time Wine starts, and makes the links in dosdevices/. COM1 to COM6 are taken
# with no device, so none of the machine's ports is written to, and COM7 is the simulated device's
# pseudo-terminal; Wine is restarted to take them.
map_ports() {
  {
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    printf '[HKEY_LOCAL_MACHINE\\Software\\Wine\\Ports]\r\n'
    for n in 1 2 3 4 5 6; do printf '"COM%d"=""\r\n' "$n"; done
    printf '"COM7"="%s"\r\n' "$1"
  } >ports.reg
  "$wine" reg import ports.reg >/dev/null 2>&1 || fail "cannot map COM7 in the Wine prefix"
  "$(dirname "$wine")/wineserver" -k || true
  "$wine" reg query 'HKLM\Software\Wine\Ports' >/dev/null 2>&1
  [ "$(readlink "$prefix/dosdevices/com7")" = "$1" ] || fail "Wine did not link com7 to $1"
}

for model in 0x82 0x78; do
  if [ "$model" = 0x82 ]; then sw=22 hw=0 new=2.3; else sw=23 hw=3 new=2.4; fi
  "$devsim" --model "$model" --sw "$sw" --hw "$hw" >port &
  sim=$!
  for _ in $(seq 50); do [ -s port ] && break; sleep 0.1; done
  map_ports "$(head -n1 port)"

  vemo --trace scan
  # Each of COM0 to COM6 is tried, and none is the device.
  for n in 0 1 2 3 4 5 6; do expect "open \\\\.\\COM$n"; done
  [ "$(grep -c ': model' <<<"$out")" = 1 ] || fail "a device found on more than COM7: $out"
  expect "\\\\.\\COM7: model $model, software ${sw:0:1}.${sw:1:1}, hardware $hw"

  vemo get frequency
  expect "frequency"
  if [ "$model" = 0x78 ]; then
    vemo set frequency=514125
    vemo get frequency
    expect "514125"
  fi

  vemo firmware update
  vemo scan
  expect "\\\\.\\COM7: model $model, software $new, hardware $hw"
  stop_sim
  sim=""
done
# No pseudo-terminals on Windows: --simulate puts the device inside vemo.exe.
vemo --simulate 0x78 set frequency=514125
expect "frequency = 514125 kHz"
echo "vemo.exe found, read, set and updated both models on COM7"
