#!/bin/bash
# One flow of the demo world played as a player plays it, off the roads of road_runs_test.sh:
#   flow_runs_test.sh LUDRA TESTSERVER CONTENT_TOOL CONTENT_FOLDER PLAY_FOLDER FLOW
# FLOW names a script of app/tests/flows/ (its file name without ".sh"; each is a CTest entry of
# its own, StartUpLudra.FlowRuns.FLOW). The demo content is built into $tmp/root before it runs;
# the flow starts the servers it needs (`start_server NAME "$tmp/root" [flags]`), plays with
# `play NAME DATA SCRIPT OUT [GOAL]` and checks what the player saw (`in_order`, grep), failing with
# `fail MESSAGE OUT`. $play is the folder of the play scripts (app/play), $folder the content's.
set -euo pipefail
ludra="$1" testserver="$2" content="$3" folder="$4" play="$5" flow="$6"
source "$(dirname "$0")/loopback_servers.sh"
"$content" build "$folder" "$tmp/root" >/dev/null
source "$(dirname "$0")/flows/$flow.sh"
