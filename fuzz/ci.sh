#!/usr/bin/env bash
# The bounded fuzz run CI calls: every target the fuzz folders list in their targets.txt,
# ZEM_FUZZ_SECONDS each (default 15), failing on any finding. Building the fuzz folder comes
# on top of that. A new target joins by its folder's CMakeLists.txt and targets.txt line.
set -euo pipefail
exec "$(dirname "$0")/run.sh" "${ZEM_FUZZ_SECONDS:-15}"
