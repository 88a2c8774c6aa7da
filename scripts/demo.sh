#!/usr/bin/env bash
# Sets up a fresh machine, builds, and runs the main job on the demo database:
# makes the database, then opens the module on it and shows what it sees.
# Usage: scripts/demo.sh [employees]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target payslip_cli
./build/payslip demo-db build/demo.add --employees "${1:-200}" --period 202406 --force
./build/payslip info --db build/demo.add --user ADMIN --period 202406
