#!/usr/bin/env bash
# Sets up, builds and runs the command-line host on the project's example.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset dev >&2
cmake --build --preset dev --target odx-import >&2
build/dev/host/odx-import "${@:-load}" examples/window-lifter.odx-d
