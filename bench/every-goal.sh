#!/usr/bin/env bash
# Every goal's benchmarks in one run, on both engines side by side (SQLite's
# stream and PostgreSQL's with its throw-away server at once), then the
# instructions of the same benchmarks counted with callgrind, then the
# table's ratios. Build first (Release):
#   cmake -G Ninja -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTORNALY_BUILD_BENCH=ON
#   cmake --build build-bench
#   bench/every-goal.sh build-bench/bench /tmp/goals
# Writes <out>/<engine>-<program>.json, <out>/<engine>-instructions.txt and
# <out>/load.txt (uptime at each step). The instructions take the dealer
# group's goal-1 pairs on SQLite and the counter's pair on both engines too.
# Sizes as in bench/README.md: the
# saves and the bulk run at 10,000 ledger rows. `TORNALY_GOAL_ENGINES=sqlite`
# runs one engine's stream alone.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:?the folder of the built benchmarks}" && pwd)
out=${2:?a folder for the results}
mkdir -p "$out"
out=$(cd "$out" && pwd)
export QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL=C.UTF-8
export TORNALY_BENCH_LIST_ROWS=${TORNALY_BENCH_LIST_ROWS:-100000}
flags=(--benchmark_enable_random_interleaving=true --benchmark_repetitions=3
       --benchmark_report_aggregates_only=true --benchmark_out_format=json)

# program|filter|extra environment
runs=(
  "db_bench|BM_RateLookUp|BM_Counter(Take|Bare)/|"
  "invoice_bench|IEFaturaKaydet30|IEFaturaEngine30|TORNALY_BENCH_LEDGER_ROWS=10000"
  "purchase_bench|AlisKaydet_R50|AlisR50_Engine|TORNALY_BENCH_LEDGER_ROWS=10000"
  "bulkposting_bench|BM_BulkPostDayOf2000/|BM_BulkPostDayOf2000Engine/|TORNALY_BENCH_LEDGER_ROWS=10000"
  "accounting_bench|BM_ChartBalance|TORNALY_BENCH_LEDGER_ROWS=10000,1000000"
  "finance_lists_bench|AccountList|BankList|SalesInvoiceList|"
  "cheque_bench|BM_CSRegister|"
  "viewlist_bench|Window|FirstPage/|FirstPage_Engine|TORNALY_BENCH_LEDGER_ROWS=1000000"
  "dealergroup_bench|.|"
)

stamp() { echo "$(date -u +%H:%M:%S) $1 $(uptime | sed 's/.*load average: //')" >> "$out/load.txt"; }

stream() {
  local engine=$1
  for r in "${runs[@]}"; do
    local program=${r%%|*} rest=${r#*|}
    local envs=${rest##*|} filter=${rest%|*}
    stamp "$engine $program start"
    env TORNALY_TEST_BACKEND="$engine" $envs "$bin/$program" "${flags[@]}" \
      --benchmark_filter="$filter" --benchmark_out="$out/$engine-$program.json" \
      > "$out/$engine-$program.txt" 2>&1 || echo "$engine $program failed" >> "$out/load.txt"
  done
  stamp "$engine timing done"
}

# Instructions of the goals' pairs, the timed work only; a count that fails
# is named in load.txt and the others go on.
count() {
  local engine=$1
  local c="$root/bench/count_instructions.py"
  counted() { "$@" || echo "$engine instructions of ${7##*/} failed" >> "$out/load.txt"; }
  {
    export TORNALY_BENCH_LEDGER_ROWS=10000
    counted env TORNALY_TEST_BACKEND="$engine" python3 "$c" --iterations 10 "$bin/invoice_bench" \
      BM_IEFaturaKaydet30 BM_IEFaturaEngine30 --pair BM_IEFaturaKaydet30=BM_IEFaturaEngine30
    counted env TORNALY_TEST_BACKEND="$engine" python3 "$c" --iterations 10 "$bin/purchase_bench" \
      BM_AlisKaydet_R50 BM_AlisR50_Engine --pair BM_AlisKaydet_R50=BM_AlisR50_Engine
    counted env TORNALY_TEST_BACKEND="$engine" python3 "$c" --iterations 100 "$bin/db_bench" \
      BM_RateLookUp BM_RateLookUp_Engine --pair BM_RateLookUp=BM_RateLookUp_Engine
    counted env TORNALY_TEST_BACKEND="$engine" python3 "$c" --iterations 5 "$bin/bulkposting_bench" \
      BM_BulkPostDayOf2000/0 BM_BulkPostDayOf2000Engine/0 \
      --pair BM_BulkPostDayOf2000/0=BM_BulkPostDayOf2000Engine/0
    counted env TORNALY_TEST_BACKEND="$engine" python3 "$c" --iterations 5 "$bin/finance_lists_bench" \
      BM_AccountList BM_AccountList_Engine BM_AccountList_Window BM_AccountList_PlainWindow \
      BM_AccountList_Page_Engine BM_BankList BM_BankList_Engine BM_BankList_Window BM_BankList_PlainWindow \
      BM_BankList_Page_Engine BM_BankList_WindowWithoutFooter BM_BankList_WindowWithSums BM_BankList_PlainWindowWithSums \
      BM_SalesInvoiceList_Window BM_SalesInvoiceList_PlainWindow \
      BM_SalesInvoiceList_WindowWithSums BM_SalesInvoiceList_PlainWindowWithSums \
      --pair BM_AccountList=BM_AccountList_Engine --pair BM_BankList=BM_BankList_Engine \
      --pair BM_AccountList_Window=BM_AccountList_PlainWindow \
      --pair BM_BankList_Window=BM_BankList_PlainWindow \
      --pair BM_BankList_WindowWithSums=BM_BankList_PlainWindowWithSums \
      --pair BM_SalesInvoiceList_Window=BM_SalesInvoiceList_PlainWindow \
      --pair BM_SalesInvoiceList_WindowWithSums=BM_SalesInvoiceList_PlainWindowWithSums
    counted env TORNALY_TEST_BACKEND="$engine" python3 "$c" --iterations 5 "$bin/cheque_bench" \
      BM_CSRegisterWindow BM_CSRegisterPlainWindow --pair BM_CSRegisterWindow=BM_CSRegisterPlainWindow
    # The dealer group's day on SQLite (goal 1): the saves run their fixed
    # 30 / 8 / 3 iterations whatever is asked, the look-ups 300.
    [ "$engine" != sqlite ] || counted env TORNALY_TEST_BACKEND="$engine" python3 "$c" --iterations 300 "$bin/dealergroup_bench" \
      BM_PlateLookUp_Layer BM_PlateLookUp_Engine BM_VehicleHistory_Layer BM_VehicleHistory_Engine \
      BM_CounterSaleSave_Layer BM_CounterSaleSave_Engine BM_WorkOrderInvoiceSave_Layer \
      BM_WorkOrderInvoiceSave_Engine BM_BulkRunDay_Layer BM_BulkRunDay_Engine \
      --pair BM_PlateLookUp_Layer=BM_PlateLookUp_Engine --pair BM_VehicleHistory_Layer=BM_VehicleHistory_Engine \
      --pair BM_CounterSaleSave_Layer=BM_CounterSaleSave_Engine \
      --pair BM_WorkOrderInvoiceSave_Layer=BM_WorkOrderInvoiceSave_Engine \
      --pair BM_BulkRunDay_Layer=BM_BulkRunDay_Engine
    # The counter (goal 4): 200 takes on one thread, the first preparing its
    # statement (the runs are named with their iterations and clocks).
    counted env TORNALY_TEST_BACKEND="$engine" python3 "$c" --iterations 200 "$bin/db_bench" \
      BM_CounterTake/iterations:200/process_time/real_time/threads:1 \
      BM_CounterBare/iterations:200/process_time/real_time/threads:1 \
      --pair BM_CounterTake/iterations:200/process_time/real_time/threads:1=BM_CounterBare/iterations:200/process_time/real_time/threads:1
  } > "$out/$engine-instructions.txt" 2>&1
  stamp "$engine instructions done"
}

engines=${TORNALY_GOAL_ENGINES:-sqlite postgres}
stamp "start"
sqlite_pid=
if [[ " $engines " == *" sqlite "* ]]; then
  ( stream sqlite; count sqlite ) &
  sqlite_pid=$!
fi
if [[ " $engines " == *" postgres "* ]]; then
  # shellcheck source=../scripts/pg-test-server.sh
  source "$root/scripts/pg-test-server.sh"
  pg_test_server_start
  ( stream postgres; count postgres ) || true
  pg_test_server_stop
fi
[ -z "$sqlite_pid" ] || wait "$sqlite_pid" || true
stamp "end"
cat "$out/load.txt"
