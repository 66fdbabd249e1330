#!/usr/bin/env python3
"""Rows of the bench/README.md table from Google Benchmark JSON files.

Each benchmark whose name ends in "_Engine" or "Engine" (before its
arguments) is the engine's reference of the benchmark with the same name
without that ending and the same arguments; the layer's wall and CPU times
are divided by the reference's. With repetitions, the medians are used.

    python3 bench/ratios.py ENGINE_NAME results.json [more.json ...]

ENGINE_NAME ("SQLite", "PostgreSQL") fills the table's engine column. Extra
pairs whose names do not follow the rule can be given as
--pair LAYER_PREFIX=ENGINE_PREFIX (each compared with its arguments kept).
"""
import json
import re
import sys

SUFFIX = re.compile(r"(_Engine|Engine)$")


def load(files):
    rows = {}
    for f in files:
        with open(f) as fh:
            data = json.load(fh)
        for b in data["benchmarks"]:
            if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
                continue
            name = b.get("run_name", b["name"])
            # Google Benchmark appends the timing options to the name.
            name = name.replace("/process_time", "").replace("/real_time", "")
            rows[name] = b
    return rows


def split(name):
    base, _, args = name.partition("/")
    return base, args


def main(argv):
    pairs = []
    files = []
    it = iter(argv[2:])
    for a in it:
        if a == "--pair":
            layer, engine = next(it).split("=", 1)
            pairs.append((layer, engine))
        else:
            files.append(a)
    engine_name = argv[1]
    rows = load(files)
    found = []
    for name, ref in rows.items():
        base, args = split(name)
        layers = [SUFFIX.sub("", base)] if SUFFIX.search(base) else []
        layers += [lp for lp, ep in pairs if base == ep]
        for layer_base in layers:
            layer = rows.get(layer_base + ("/" + args if args else ""))
            if not layer:
                continue
            wall = layer["real_time"] / ref["real_time"]
            cpu = layer["cpu_time"] / ref["cpu_time"] if ref["cpu_time"] else float("nan")
            size = layer.get("rows_in_table") or layer.get("ledger") or "-"
            first = args.split("/")[0]
            if size == "-" and first.isdigit() and int(first) >= 1000:
                size = float(first)  # a ledger size given as the argument
            found.append((layer_base + ("/" + args if args else ""), base, wall, cpu, size))
    for what, ref, wall, cpu, size in sorted(found):
        if isinstance(size, float):
            size = f"{size:,.0f}"
        print(f"| {what} | {ref} | {wall:.3g} | {cpu:.3g} | | {engine_name} | {size} |")


if __name__ == "__main__":
    if len(sys.argv) < 3:
        print(__doc__)
        sys.exit(1)
    main(sys.argv)
