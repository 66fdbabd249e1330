#!/usr/bin/env python3
"""Instructions per iteration of benchmarks, counted with callgrind.

The benchmarks named run in one program run under `valgrind
--tool=callgrind --instr-atstart=no`, each a fixed number of iterations
(TORNALY_BENCH_ITERATIONS, one repetition); a benchmark turns the count on
for its timed work only (CountOn / CountOff in BenchSupport.h), every
thread of the program counted meanwhile, and the program writes out each
benchmark's count under its name when it ends (CountDump). Prints each benchmark's instructions per iteration and
the ratios of the pairs asked for.

    python3 bench/count_instructions.py build/bench/finance_lists_bench \\
        BM_AccountList_Window BM_AccountList_PlainWindow BM_AccountList_Page_Engine \\
        --pair BM_AccountList_Window=BM_AccountList_PlainWindow \\
        --sum BM_AccountList_Window=BM_AccountList_PlainWindow+BM_AccountList_Page_Engine

The engine and the program's environment are the caller's (TORNALY_TEST_BACKEND,
QT_QPA_PLATFORM=offscreen, the size variables). A benchmark with arguments
is named with them (BM_BulkPostDayOf2000/0).
"""
import argparse
import glob
import json
import os
import re
import subprocess
import sys
import tempfile


def matches(name, run_name):
    return re.match("%s(/|$)" % re.escape(name), run_name) is not None


def count(program, names, iterations, workdir, valgrind_args):
    """Instructions per iteration of each benchmark named, from one run of
    the program: its reporter writes out what was counted after each
    benchmark under the benchmark's name (CountDump)."""
    out = os.path.join(workdir, "callgrind.out")
    js = os.path.join(workdir, "runs.json")
    env = dict(os.environ, TORNALY_BENCH_ITERATIONS=str(iterations))
    cmd = ["valgrind", "--tool=callgrind", "--instr-atstart=no", "--callgrind-out-file=" + out] + valgrind_args + [
        program,
        "--benchmark_filter=^(%s)(/|$)" % "|".join(re.escape(n) for n in names),
        "--benchmark_repetitions=1",
        "--benchmark_out=" + js,
        "--benchmark_out_format=json",
    ]
    subprocess.run(cmd, env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    counted = {}
    for f in glob.glob(out + "*"):
        trigger, ir = None, 0
        with open(f) as part:
            for line in part:
                if line.startswith("desc: Trigger: Client Request: "):
                    trigger = line.split("Client Request: ", 1)[1].strip()
                elif line.startswith("totals:") or line.startswith("summary:"):
                    ir = int(line.split()[1])
        if trigger:
            counted[trigger] = counted.get(trigger, 0) + ir
    runs = [b for b in json.load(open(js))["benchmarks"] if b.get("run_type", "iteration") == "iteration"]
    per = {}
    for name in names:
        mine = [b for b in runs if matches(name, b["run_name"])]
        if not mine:
            sys.exit("%s: no run of %s" % (program, name))
        if any(b.get("error_occurred") for b in mine):
            sys.exit("%s: %s ended in error" % (program, name))
        ir = sum(v for k, v in counted.items() if matches(name, k))
        per[name] = (ir / sum(int(b["iterations"]) for b in mine), sum(int(b["iterations"]) for b in mine))
    return per


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("program")
    ap.add_argument("benchmarks", nargs="+")
    ap.add_argument("--iterations", type=int, default=10)
    ap.add_argument("--pair", action="append", default=[], help="PROGRAM_SIDE=REFERENCE")
    ap.add_argument("--sum", action="append", default=[], help="PROGRAM_SIDE=REF1+REF2: against the sum")
    ap.add_argument("--valgrind", action="append", default=[], help="an extra valgrind option")
    ap.add_argument("--json", help="also writes {benchmark: instructions per iteration} to this file")
    a = ap.parse_args()
    per = {}
    with tempfile.TemporaryDirectory() as d:
        for name, (ir, done) in count(a.program, a.benchmarks, a.iterations, d, a.valgrind).items():
            per[name] = ir
            print("%-50s %14.0f instructions per iteration (%d iterations)" % (name, ir, done), flush=True)
    if a.json:
        with open(a.json, "w") as f:
            json.dump(per, f, indent=1)
    for p in a.pair:
        left, right = p.split("=")
        print("%s / %s = %.2f" % (left, right, per[left] / per[right]))
    for p in a.sum:
        left, right = p.split("=")
        parts = right.split("+")
        print("%s / (%s) = %.2f" % (left, " + ".join(parts), per[left] / sum(per[x] for x in parts)))


if __name__ == "__main__":
    main()
