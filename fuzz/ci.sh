#!/usr/bin/env bash
# The bounded fuzz run CI calls: both targets, 25 s each (50 s of fuzzing in all), failing on
# any finding. Building the fuzz folder comes on top of that.
set -euo pipefail
exec "$(dirname "$0")/run.sh" 25 fuzz_host_message fuzz_platform_info
