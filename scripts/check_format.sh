#!/bin/sh
# Fails when a C++ source differs from what clang-format makes of it (.clang-format at the root).
set -eu
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null 2>&1; then
    echo "check_format.sh: clang-format not found" >&2
    exit 1
fi
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
