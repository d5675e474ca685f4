#!/usr/bin/env bash
# Installs, builds and starts Ondalis. Arguments are handed to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
exec build/bin/ondalis "$@"
