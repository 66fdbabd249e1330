#!/usr/bin/env bash
# The dealer group's ten years: the data set with its books check, the
# benchmark on it and the twenty-workstation run, on SQLite and on a
# throw-away PostgreSQL server (the workstations on PostgreSQL only).
#   bench/dealergroup.sh [scale, default 0.02] [minutes of the workstation run, default 3]
# Build with -DTORNALY_BUILD_BENCH=ON first. The full set is scale 1.0 and
# the full workstation run 60 minutes at each pace:
#   bench/dealergroup.sh 1.0 60
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$root/build/bench"
scale=${1:-0.02}
minutes=${2:-3}
for p in dealergroup_data dealergroup_bench dealergroup_windows_bench dealergroup_workstations; do
  [ -x "$bin/$p" ] || { echo "Build the benchmarks first ($bin/$p is missing)." >&2; exit 1; }
done
export QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL=C.UTF-8
rc=0
echo "== SQLite: data set and books check"
TORNALY_TEST_BACKEND=sqlite "$bin/dealergroup_data" --scale "$scale" || rc=1
echo "== SQLite: benchmark"
TORNALY_TEST_BACKEND=sqlite TORNALY_DEALER_SCALE=$scale "$bin/dealergroup_bench" || rc=1
echo "== SQLite: windows' first page"
TORNALY_TEST_BACKEND=sqlite TORNALY_DEALER_SCALE=$scale "$bin/dealergroup_windows_bench" || rc=1
# shellcheck source=../scripts/pg-test-server.sh
source "$root/scripts/pg-test-server.sh" start
trap pg_test_server_stop EXIT
echo "== PostgreSQL: data set and books check"
TORNALY_TEST_BACKEND=postgres "$bin/dealergroup_data" --scale "$scale" || rc=1
echo "== PostgreSQL: benchmark"
TORNALY_TEST_BACKEND=postgres TORNALY_DEALER_SCALE=$scale "$bin/dealergroup_bench" || rc=1
echo "== PostgreSQL: windows' first page"
TORNALY_TEST_BACKEND=postgres TORNALY_DEALER_SCALE=$scale "$bin/dealergroup_windows_bench" || rc=1
for pace in 1 5; do
  echo "== PostgreSQL: twenty workstations at ${pace}x a busy dealer's pace"
  TORNALY_TEST_BACKEND=postgres "$bin/dealergroup_workstations" --scale "$scale" --minutes "$minutes" --pace "$pace" || rc=1
done
exit $rc
