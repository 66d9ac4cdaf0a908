#!/usr/bin/env bash
# Fails when a C++ source in the repository differs from what clang-format-14 makes of it.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files '*.cpp' '*.h' | xargs clang-format-14 --dry-run -Werror
echo "format: all C++ sources follow .clang-format"
