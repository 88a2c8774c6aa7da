#!/usr/bin/env bash
# Sets up a fresh machine, builds, and runs the main job on the demo database:
# makes the database, opens the module on it, and prints the month's payslips
# (Mid & End Month, bank details, giro date) into build/payslips.pdf.
# Usage: scripts/demo.sh [employees]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target payslip_cli
./build/payslip demo-db build/demo.add --employees "${1:-200}" --period 202406 --force
./build/payslip info --db build/demo.add --user ADMIN --period 202406
./build/payslip preview --db build/demo.add --user ADMIN --period 202406 \
  --set RadioGroup1=4 --set DBRadioGroupSort=0 --set wwDBDateTimePicker1=2024-06-28 \
  --set CheckBoxBank=T --out build/payslips.pdf
echo
echo "The demo payslips are in $(pwd)/build/payslips.pdf"
echo "Look at the first page with: pdftoppm -png -r 80 -f 1 -l 1 build/payslips.pdf page"
