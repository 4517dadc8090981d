#!/usr/bin/env bash
# Instructions per resolved move: callgrind counts the instructions of the move player's moves (the
# swap and its frames, not the search for a legal swap). Instruction counts do not move with the
# machine's load, so two builds compare on any machine.
#   bench/instructions_per_move.sh [BUILD_DIR] [MOVES_PER_SEED]
set -euo pipefail
build=${1:-build}
moves=${2:-200}
out=$(mktemp)
trap 'rm -f "$out" "$out.log"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect='*PlayMove*' \
  "$build/tilehaven_moveplay" --moves "$moves" >"$out.log" 2>&1
played=$(awk '/^moves / {print $2}' "$out.log")
total=$(grep -o 'Collected : [0-9]*' "$out.log" | awk '{print $3}')
echo "moves $played instructions $total per_move $((total / played))"
