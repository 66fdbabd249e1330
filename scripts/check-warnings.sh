#!/usr/bin/env bash
# Fails when a build's output holds a compiler warning in our own code.
#
#   scripts/check-warnings.sh LOG
#
# LOG is what the build printed (scripts/test.sh keeps it). The compiler cache
# replays a compile's warnings when it serves the object, so a fresh clone's
# build reports every warning even when nothing is compiled anew. Code that
# moc generates (under *_autogen/) is not ours and is left out.
set -euo pipefail
log=${1:?usage: check-warnings.sh LOG}
found=$(grep -E '^[^[:space:]:]+:[0-9]+(:[0-9]+)?: warning: ' "$log" | grep -v '_autogen/' || true)
if [ -n "$found" ]; then
  echo "The build warned in our own code:"
  echo "$found" | LC_ALL=C sort -u
  echo "$(echo "$found" | LC_ALL=C sort -u | wc -l) warning(s): fix them (the build does not stop on them, this check does)."
  exit 1
fi
echo "check-warnings: no warning in our own code."
