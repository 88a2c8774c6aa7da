#!/usr/bin/env bash
# Runs the desktop host's end-to-end test on a virtual X display.
# Usage: run_under_xvfb.sh PROGRAM SCREENSHOT_DIR
set -euo pipefail
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is not installed (apt-get install xvfb xauth)" >&2
  exit 1
fi
mkdir -p "$2"
export QT_QPA_PLATFORM=xcb
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$1" "$2"
