#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once on SQLite and,
# for the tests that touch the database, again on a PostgreSQL server that
# this script starts in a temporary folder and stops afterwards.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
# The form-guard and transaction checks run once, as CTest entries below.
# The build's compile lines are those of scripts/run.sh, so that either command
# reuses what the other compiled; a warning in our own code fails the run
# through its output instead of -Werror.
log=$(mktemp /tmp/tornaly-build.XXXXXX.log)
bash "$root/scripts/build.sh" 2>&1 | tee "$log"
bash "$root/scripts/check-warnings.sh" "$log"
rm -f "$log"

# shellcheck source=scripts/pg-test-server.sh
source "$root/scripts/pg-test-server.sh"
if ! pg_test_server_start; then
  echo "The PostgreSQL test server could not be started." >&2
  exit 1
fi
trap pg_test_server_stop EXIT

# The seed of the shuffled whole-program runs, printed so that a failing order
# can be run again: GTEST_RANDOM_SEED=N bash scripts/test.sh -R <entry>.
export GTEST_RANDOM_SEED=${GTEST_RANDOM_SEED:-$((RANDOM % 99999 + 1))}
echo "Shuffled runs: GTEST_RANDOM_SEED=$GTEST_RANDOM_SEED"

cd "$root/build"
# Each area's program runs whole, a long one in shards (<area>_whole.*; its
# entries labelled "part" run the same tests one part at a time, for a
# developer's `ctest -R`). Every entry carries its own limit (TIMEOUT, which
# wins over --timeout); --timeout gives the same one to any entry without it.
ctest --output-on-failure --timeout 600 -j"$(nproc)" -LE '^part$' "$@"
