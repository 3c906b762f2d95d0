#!/usr/bin/env bash
# Installs every Debian package that building, testing, fuzzing and running the
# examples need. Idempotent: says nothing and touches nothing when all are present;
# runs `apt-get update` only when something is missing.
set -euo pipefail

source "$(dirname "$0")/packages.sh"
install_missing_packages 0 "${common_packages[@]}" "${linux_packages[@]}"
