#!/usr/bin/env bash
# Runs the desktop host's end-to-end test on a virtual X display.
# Usage: run_under_xvfb.sh PROGRAM SCREENSHOT_DIR
set -euo pipefail
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is not installed (apt-get install xvfb xauth)" >&2
  exit 1
fi
mkdir -p "$2"
# Under AddressSanitizer: libxkbcommon-x11 (reached when Qt connects to the display)
# calls strndup on counted strings that are not terminated, which strict string
# checks report although strndup stops at the count.
if [[ -n ${ASAN_OPTIONS:-} ]]; then
  export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
fi
export QT_QPA_PLATFORM=xcb
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$1" "$2"
