#!/usr/bin/env bash
# The long dealership day: the day test of the suite with many operations per
# workstation, on SQLite and then on a throw-away PostgreSQL server. Each run
# prints its seed; give it back to repeat a day.
#   scripts/bayi-gunu.sh [operations per workstation, default 400] [seed]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$root/build/accounting/tests/dealership_day_tests"
[ -x "$bin" ] || { echo "Build the tests first ($bin is missing)." >&2; exit 1; }
export TORNALY_GUN_ISLEM=${1:-400}
if [ -n "${2:-}" ]; then export TORNALY_GUN_TOHUM=$2; fi
export QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL=C.UTF-8
rc=0
echo "== SQLite"
TORNALY_TEST_BACKEND=sqlite "$bin" || rc=1
echo "== PostgreSQL"
# shellcheck source=pg-test-server.sh
source "$root/scripts/pg-test-server.sh" start
trap pg_test_server_stop EXIT
TORNALY_TEST_BACKEND=postgres "$bin" || rc=1
exit $rc
