#!/usr/bin/env bash
# Builds and runs every test: the normal build; its Debian package, installed on this machine,
# its programs run, and removed; the Windows build under Wine (with vemo.exe against the normal
# build's simulated device); then the address/undefined-behaviour sanitizer build, which also runs
# each fuzz target for a bounded time. Warnings fail the build here, and the tests include the
# layer, format and window-template checks.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh default -DVEMO_WERROR=ON
scripts/check_layers
ctest --preset default -j2
scripts/check_package.sh
scripts/setup.sh windows -DVEMO_WERROR=ON
ctest --preset windows
scripts/setup.sh sanitize -DVEMO_WERROR=ON
ctest --preset sanitize -j2
