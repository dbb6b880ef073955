#!/usr/bin/env bash
# Checks that every C++ file of the tree is formatted as .clang-format says (clang-format 14) and names
# the files that are not. With --fix, formats every file in place instead.
set -euo pipefail
cd "$(dirname "$0")/../.."
formatter=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$formatter" ]; then
    echo "check_format: clang-format is not installed (deps/debian.txt lists it)" >&2
    exit 2
fi
# Tracked files and new ones that git does not ignore, so that a file is checked before it is committed.
list_files() {
    git ls-files -z --cached --others --exclude-standard -- '*.h' '*.hpp' '*.cpp' '*.cc'
}
if [ "${1:-}" = "--fix" ]; then
    list_files | xargs -0 -r "$formatter" -i
    exit 0
fi
unformatted=$(list_files | xargs -0 -r -P 2 -n 25 sh -c \
    'for f; do [ ! -f "$f" ] || "$0" --dry-run -Werror "$f" >/dev/null 2>&1 || echo "$f"; done' "$formatter")
if [ -n "$unformatted" ]; then
    echo "$unformatted" | sort | sed 's/$/: not formatted as .clang-format says/' >&2
    echo "check_format: $formatter -i FILE (or $0 --fix) formats them" >&2
    exit 1
fi
