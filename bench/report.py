#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs every bench_* executable and prints one table: each figure, its limit measured in
the same run, and the ratio.

A benchmark shows here when it follows one of these conventions:
  * a timed pair BM_Name and BM_Name_Limit: the ratio is the time of one over the other;
  * counters `figure` and `limit` (optionally `ratio`);
  * counters `<p>...`, `<p>_limit...` and `<p>_ratio` (for example fps, fps_limit, fps_ratio);
  * a counter `ratio` with the figures it compares as further counters (shown as notes).
Each benchmark runs three times; the table shows the medians.
"""
import json
import os
import subprocess
import sys
import tempfile

build = sys.argv[1] if len(sys.argv) > 1 else "build"
only = set(sys.argv[2:])  # executables to run; all when none are named
repetitions = os.environ.get("BENCH_REPETITIONS", "3")
bench_dir = os.path.join(build, "bench")
SKIP = {"name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
        "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit", "bytes_per_second",
        "items_per_second", "label", "aggregate_name", "aggregate_unit", "error_occurred", "error_message"}
rows = []


def fmt(v):
    return f"{v:.4g}" if isinstance(v, float) else str(v)


def counter_rows(name, counters, note):
    out = []
    used = set()
    if "figure" in counters and "limit" in counters:
        ratio = counters.get("ratio") or (counters["figure"] / counters["limit"] if counters["limit"] else 0)
        plain = {"figure", "limit", "ratio", "target", "widgets"}
        side = ", ".join(f"{k}={fmt(v)}" for k, v in counters.items()
                         if k not in plain and not k.startswith(tuple(r[:-len("_ratio")] for r in counters if r.endswith("_ratio"))))
        out.append((name, fmt(counters["figure"]), fmt(counters["limit"]), f"{ratio:.2f}x",
                    "; ".join(filter(None, [note, side]))))
        if not any(k.endswith("_ratio") for k in counters):
            return out
        used.update(plain)
        note = "CPU time of the process to both windows painted, ms"
    for key in sorted(k for k in counters if k.endswith("_ratio")):
        prefix = key[: -len("_ratio")]
        limit = next((k for k in counters if k.startswith(prefix) and "limit" in k), None)
        figure = next((k for k in counters if k.startswith(prefix) and k not in (key, limit) and "limit" not in k), None)
        used.update(x for x in (key, limit, figure) if x)
        out.append((f"{name} [{prefix}]", fmt(counters[figure]) if figure else "",
                    fmt(counters[limit]) if limit else "", f"{counters[key]:.2f}x", note))
    rest = {k: v for k, v in counters.items() if k not in used}
    if "ratio" in rest:
        ratio = rest.pop("ratio")
        out.append((name, "", "", f"{ratio:.2f}x", "; ".join(filter(None, [
            ", ".join(f"{k}={fmt(v)}" for k, v in rest.items()), note]))))
    elif rest or not out:
        out.append((name, "", "", "", "; ".join(filter(None, [", ".join(f"{k}={fmt(v)}" for k, v in rest.items()), note]))))
    return out


for exe in sorted(os.listdir(bench_dir)):
    path = os.path.join(bench_dir, exe)
    if not exe.startswith("bench_") or os.path.isdir(path) or not os.access(path, os.X_OK):
        continue
    if only and exe not in only:
        continue
    platform = os.environ.get("QT_QPA_PLATFORM", "offscreen")
    env = dict(os.environ, QT_QPA_PLATFORM=platform)
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        proc = subprocess.run([path, f"--benchmark_out={out.name}", "--benchmark_out_format=json",
                               f"--benchmark_repetitions={repetitions}", "--benchmark_report_aggregates_only=true"],
                              capture_output=True, text=True, env=env, timeout=1800)
        try:
            data = json.load(open(out.name))
        except ValueError:
            tail = (proc.stderr or proc.stdout).strip().splitlines()[-1:]
            rows.append((exe, "did not report", "", "", " ".join(tail)))
            continue
    results = {}
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        name = b.get("run_name", b["name"])
        if b.get("run_type") == "aggregate" or name not in results:
            results[name] = b
    for name, b in list(results.items()):
        if name.endswith("_Limit") or "_Limit/" in name:
            continue
        shown = name if platform == "offscreen" else f"{name} ({platform})"
        counters = {k: v for k, v in b.items() if k not in SKIP and isinstance(v, (int, float))}
        note = b.get("label", "")
        # The limit of BM_X/iterations:5 is BM_X_Limit/iterations:5 (or BM_X_Limit with other arguments).
        function, sep, arguments = name.partition("/")
        limit = results.get(function + "_Limit" + sep + arguments) or next(
            (r for n, r in results.items() if n.partition("/")[0] == function + "_Limit"), None)
        if limit:
            ratio = b["real_time"] / limit["real_time"] if limit["real_time"] else float("inf")
            side = ", ".join(f"{k}={fmt(v)}" for k, v in counters.items())
            rows.append((shown, f"{b['real_time']:.4g} {b['time_unit']}",
                         f"{limit['real_time']:.4g} {limit['time_unit']}", f"{ratio:.2f}x",
                         "; ".join(filter(None, [note, side]))))
        elif counters:
            rows.extend(counter_rows(shown, counters, note))
        else:
            rows.append((shown, f"{b['real_time']:.4g} {b['time_unit']}", "", "", note))

header = ("benchmark", "figure", "limit", "ratio", "notes")
widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(5)]
print("| " + " | ".join(h.ljust(w) for h, w in zip(header, widths)) + " |")
print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
for r in rows:
    print("| " + " | ".join(str(c).ljust(w) for c, w in zip(r, widths)) + " |")
