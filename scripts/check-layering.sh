#!/usr/bin/env bash
# Checks that no room under src/ includes a header of a room above it (docs/ARCHITECTURE.md).
# Prints each offending include and fails when there is one. Run by ctest as "layering".
set -euo pipefail
cd "$(dirname "$0")/.."

# The rooms each room may include, itself included.
declare -A allowed=(
  [platform]="platform"
  [util]="platform util"
  [payroll]="platform util payroll"
  [data]="platform util payroll data"
  [host]="platform util payroll data host"
  [query]="platform util payroll data host query"
  [lines]="platform util payroll data host lines"
  [report]="platform util payroll data host lines report"
  [run]="platform util payroll data host lines report query run"
  [epayslip]="platform util payroll data host lines report query run epayslip"
  [remote]="platform util payroll data host lines report query run epayslip remote"
  [demo]="platform util payroll demo"
)

status=0
for dir in src/*/; do
  room=$(basename "$dir")
  if [[ -z ${allowed[$room]+set} ]]; then
    echo "src/$room: a room this check does not know; add it to scripts/check-layering.sh"
    status=1
    continue
  fi
  while IFS=: read -r file line text; do
    target=$(sed -E 's/^#include "([a-z_]+)\/.*/\1/' <<<"$text")
    if [[ " ${allowed[$room]} " != *" $target "* ]]; then
      echo "$file:$line: $room must not include $target: $text"
      status=1
    fi
  done < <(grep -rnE '^#include "[a-z_]+/' "$dir" || true)
done
exit $status
