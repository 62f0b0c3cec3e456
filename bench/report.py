#!/usr/bin/env python3
"""Runs every bench_* executable and prints one table: figure, its limit measured in the
same run, and the ratio.

Conventions a benchmark follows so it shows here:
  * a timed pair: BM_Name and BM_Name_Limit (the ratio is time / limit time);
  * or user counters: `figure` and `limit` (and optionally `ratio`, `target`) on one result;
  * any other counter (peak memory, fps …) is listed as it is.
"""
import json
import os
import subprocess
import sys

build = sys.argv[1] if len(sys.argv) > 1 else "build"
bench_dir = os.path.join(build, "bench")
rows = []


def fmt(v):
    if isinstance(v, float):
        return f"{v:.4g}"
    return str(v)


for exe in sorted(os.listdir(bench_dir)):
    path = os.path.join(bench_dir, exe)
    if not exe.startswith("bench_") or not os.access(path, os.X_OK) or os.path.isdir(path):
        continue
    env = dict(os.environ, QT_QPA_PLATFORM=os.environ.get("QT_QPA_PLATFORM", "offscreen"))
    proc = subprocess.run([path, "--benchmark_format=json"], capture_output=True, text=True, env=env,
                          timeout=900)
    try:
        start = proc.stdout.index("{")
        data = json.loads(proc.stdout[start:])
    except ValueError:
        rows.append((exe, "did not report", "", "", proc.stderr.strip().splitlines()[-1:] or ""))
        continue
    results = {b["name"]: b for b in data.get("benchmarks", []) if b.get("run_type") != "aggregate"}
    for name, b in results.items():
        if name.endswith("_Limit"):
            continue
        counters = {k: v for k, v in b.items() if k not in (
            "name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
            "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit",
            "bytes_per_second", "items_per_second", "label", "aggregate_name", "error_occurred",
            "error_message")}
        unit = b.get("time_unit", "ns")
        limit = results.get(name + "_Limit")
        note = b.get("label", "")
        if limit:
            ratio = b["real_time"] / limit["real_time"] if limit["real_time"] else float("inf")
            rows.append((name, f"{b['real_time']:.4g} {unit}", f"{limit['real_time']:.4g} {limit['time_unit']}",
                         f"{ratio:.2f}x", note))
        elif "figure" in counters and "limit" in counters:
            ratio = counters.get("ratio") or (counters["figure"] / counters["limit"] if counters["limit"] else 0)
            rows.append((name, fmt(counters["figure"]), fmt(counters["limit"]), f"{ratio:.2f}x", note))
        else:
            extra = ", ".join(f"{k}={fmt(v)}" for k, v in counters.items())
            rows.append((name, f"{b['real_time']:.4g} {unit}", "", "", "; ".join(x for x in (extra, note) if x)))

widths = [max(len(str(r[i])) for r in rows + [("benchmark", "figure", "limit", "ratio", "notes")]) for i in range(5)]
header = ("benchmark", "figure", "limit", "ratio", "notes")
print("| " + " | ".join(h.ljust(w) for h, w in zip(header, widths)) + " |")
print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
for r in rows:
    print("| " + " | ".join(str(c).ljust(w) for c, w in zip(r, widths)) + " |")
