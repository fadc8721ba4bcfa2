#!/usr/bin/env bash
# Test stage: the layers of the tree (tools/include_graph.py): no include
# runs up or sideways between folders, none from the importers into the
# route layer, none up inside the Win32 class library, and no cycle.
set -uo pipefail
cd "$(dirname "$0")/../.."
source tools/setup.sh

report=$(python3 tools/include_graph.py)
status=$?
printf '%s\n' "$report" | sed -n '/^Upward edges/,$p'
if [ "$status" -eq 0 ]; then kelvaro_stage_result 1 0; else kelvaro_stage_result 0 1; fi
