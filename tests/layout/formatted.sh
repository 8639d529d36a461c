#!/usr/bin/env bash
# Every C++ source is as clang-format (with the repository's .clang-format) leaves it.
set -euo pipefail
cd "$1"
git ls-files 'src/*' 'tests/*' 'tools/*' 'bench/*' | grep -E '\.(cpp|h)$' | xargs clang-format --dry-run --Werror
