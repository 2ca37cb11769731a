"""The terminal benchmarks of one or more builds in one run, each figure three
times (seeds 1 to 3), with the yardsticks of the same run.

The rounds on 25 and 43 rows give only bytes, which do not depend on the
machine's load: they run six at a time. The rounds on 50 rows give the times
too (busy time, lateness): they run one at a time, each level's bare poll()
alone beside them, so that no game waits for a CPU another one holds.
Usage: suite.py BENCH_BUILD_DIR NAME=ZIRBELOT_BINARY...   prints JSON
"""
import json
import multiprocessing
import os
import statistics
import sys

import round_output as ro
from terminal_bench import echo_latency, latency_run, naive_sleep, summary

LEVELS, ROWS, SEEDS = (1, 5, 9), (25, 43, 50), (1, 2, 3)
TIMED_ROWS = 50
# Keys of the latency measurement at each level, over as many rounds as it takes.
LATENCY_KEYS, LATENCY_ROUNDS = 40, 12


def tick_ms(level):
    return (10 - level) * 8 - 4


def rounds_job(args):
    name, binary, level, rows, seed = args
    return (name, level, rows, seed), ro.round_output(binary, level, rows, seed)


def sleep_job(args):
    build, level = args
    return level, naive_sleep(build, tick_ms(level), max(50, 4000 // tick_ms(level)))


def three(values):
    v = sorted(values)
    return {"min": v[0], "median": statistics.median(v), "max": v[-1]} if v else None


def per_cell(ticks):
    cells = sum(t["cells"] for t in ticks)
    return sum(t["bytes"] for t in ticks) / cells if cells else float("nan")


def round_figures(r):
    ticks = r["ticks"]
    early, late = ticks[:50], ticks[-300:]
    med = lambda xs: statistics.median(xs) if xs else float("nan")
    return {
        "bytes": statistics.fmean(t["bytes"] for t in ticks),
        "bound": statistics.fmean(t["bound"] for t in ticks),
        "ratio": sum(t["bytes"] for t in ticks) / max(1, sum(t["bound"] for t in ticks)),
        "ratio_old": sum(t["bytes"] for t in ticks) / max(1, sum(t["bound_old"] for t in ticks)),
        "cells": statistics.fmean(t["cells"] for t in ticks),
        "flat": per_cell(late) / per_cell(early),
        "busy_early": med([t["busy_ms"] for t in early]),
        "busy_late": med([t["busy_ms"] for t in late]),
        "present_share_late": sum(t["present_ms"] for t in late) / max(1e-9, sum(t["busy_ms"] for t in late)),
        "write_share_late": sum(t["write_ms"] for t in late) / max(1e-9, sum(t["busy_ms"] for t in late)),
        "present_late": med([t["present_ms"] for t in late]),
        "write_late": med([t["write_ms"] for t in late]),
        "late_p99": summary([t["late_ms"] for t in ticks])["p99"],
        "ticks": len(ticks),
        "first_screen_ms": r["first_screen_ms"],
    }


def main():
    build = os.path.abspath(sys.argv[1])
    games = dict(a.split("=", 1) for a in sys.argv[2:])
    jobs = [(n, b, lv, rw, s) for s in SEEDS for n, b in games.items() for lv in LEVELS for rw in ROWS
            if rw != TIMED_ROWS]
    with multiprocessing.Pool(6) as pool:
        done = pool.map(rounds_job, jobs)
    sleeps = []
    for s in SEEDS:
        for lv in LEVELS:
            sleeps.append(sleep_job((build, lv)))
            done += [rounds_job((n, b, lv, TIMED_ROWS, s)) for n, b in games.items()]
    out = {"games": {}, "bare_poll_p99": {}, "echo_latency": echo_latency()}
    for lv in LEVELS:
        out["bare_poll_p99"][lv] = three([v["poll_p99"] for k, v in sleeps if k == lv])
    figures = {}
    for (name, lv, rw, seed), r in done:
        figures.setdefault((name, lv, rw), []).append(round_figures(r))
    for name, binary in games.items():
        g = out["games"][name] = {"rounds": {}, "latency": {}}
        for lv in LEVELS:
            for rw in ROWS:
                fs = figures[(name, lv, rw)]
                g["rounds"][f"{lv}/{rw}"] = {k: three([f[k] for f in fs]) for k in fs[0]}
        for lv in LEVELS:
            samples, counts = latency_run(binary, lv, LATENCY_KEYS, LATENCY_ROUNDS, seed=10 + lv)
            g["latency"][lv] = {"ms": summary([s["ms"] for s in samples]), "shown": len(samples), **counts,
                                "ticks": summary([s["ticks"] for s in samples])}
        idle = [ro.idle_screens(binary, seed) for seed in SEEDS]
        g["idle_cpu"] = {k: three([i[k] for i in idle]) for k in idle[0]}
        g["onset_ms"] = three([ro.tone_onset(binary, seed) for seed in SEEDS])
        g["syscalls"] = ro.syscalls(binary)
    # worm moves a step per key; nsnake's snake moves by itself once started.
    peers = {"worm": (["/usr/games/worm"], [], b"l"), "nsnake": (["/usr/games/nsnake"], [b"\n"], None)}
    out["peers"] = {}
    for name, (cmd, keys, every) in peers.items():
        runs = [ro.peer(cmd, keys, every) for _ in SEEDS]
        idle = [ro.peer(cmd, []) for _ in SEEDS]
        out["peers"][name] = {k: three([r[k] for r in runs]) for k in ("bytes_per_frame", "writes_per_frame")}
        out["peers"][name]["idle_cpu"] = three([r["cpu"] for r in idle])
    json.dump(out, sys.stdout, indent=1, default=float)
    print()


if __name__ == "__main__":
    main()
