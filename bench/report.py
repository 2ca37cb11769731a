"""Prints the figures of suite.py and headless_rounds as tables: every figure
as min / median / max of three, the builds side by side, beside the
yardsticks and the goals.
Usage: report.py TERMINAL_JSON HEADLESS_LINE_FILE
"""
import json
import sys


def mmm(t, f="{:.2f}", scale=1):
    if not t:
        return "?"
    return " / ".join(f.format(t[k] * scale) for k in ("min", "median", "max"))


def main():
    r = json.load(open(sys.argv[1]))
    h = dict(kv.split("=") for kv in open(sys.argv[2]).read().split())
    names = list(r["games"])
    print("Bytes per tick (min / median / max of three rounds, seeds 1-3) against the lower bound\n")
    print("| level / rows | " + " | ".join(f"{n}: bytes per tick | {n}: bound | {n}: ÷ bound | {n}: ÷ old bound"
                                          for n in names) + " | changed cells per tick | goal |")
    print("|---|" + "---|---|---|---|" * len(names) + "---|---|")
    for key in r["games"][names[0]]["rounds"]:
        cells = r["games"][names[0]]["rounds"][key]["cells"]
        row = [f"{mmm(g['rounds'][key]['bytes'], '{:.0f}')} | {mmm(g['rounds'][key]['bound'], '{:.0f}')} | "
               f"{mmm(g['rounds'][key]['ratio'])} | {mmm(g['rounds'][key].get('ratio_old'))}"
               for g in r["games"].values()]
        print(f"| {key} | " + " | ".join(row) + f" | {mmm(cells, '{:.1f}')} | ÷ bound ≤ 1.02 |")
    print()
    print("| figure | " + " | ".join(names) + " | yardstick of the same run | goal |")
    print("|---|" + "---|" * len(names) + "---|---|")

    def line(label, get, yard="", goal=""):
        print(f"| {label} | " + " | ".join(get(g) for g in r["games"].values()) + f" | {yard} | {goal} |")

    line("level 1, 50 rows: bytes per changed cell, last 300 ticks ÷ first 50",
         lambda g: mmm(g["rounds"]["1/50"]["flat"]), "", "≤ 1.10")
    line("level 1, 50 rows: busy time per tick, first 50 ticks (median, ms)",
         lambda g: mmm(g["rounds"]["1/50"]["busy_early"], "{:.3f}"))
    line("level 1, 50 rows: busy time per tick, last 300 ticks (median, ms)",
         lambda g: mmm(g["rounds"]["1/50"]["busy_late"], "{:.3f}"), "", "late ÷ early ≤ 1.2")
    line("level 1, 50 rows: the present's share of the busy time, last 300 ticks",
         lambda g: mmm(g["rounds"]["1/50"]["present_share_late"], "{:.0f} %", 100), "",
         "≤ a quarter of before's")
    line("level 1, 50 rows: the present per tick, last 300 ticks (median, ms)",
         lambda g: mmm(g["rounds"]["1/50"]["present_late"], "{:.3f}"))
    line("level 1, 50 rows: of it the write of the frame (median, ms; its share of the busy time)",
         lambda g: f"{mmm(g['rounds']['1/50']['write_late'], '{:.3f}')}; "
                   f"{mmm(g['rounds']['1/50']['write_share_late'], '{:.0f} %', 100)}")
    for lv in ("1", "5", "9"):
        line(f"tick lateness p99, level {lv}, 50 rows (ms)", lambda g: mmm(g["rounds"][f"{lv}/50"]["late_p99"], "{:.3f}"),
             f"bare poll() p99 {mmm(r['bare_poll_p99'][lv], '{:.3f}')}", "≤ bare poll + 0.5")
    for screen in ("settings", "pause", "results"):
        line(f"CPU at the {screen} screen (all threads, % of a core)",
             lambda g: mmm(g["idle_cpu"][screen], "{:.2f}", 100), "", "0")
    line("first tone after 3 s of silence: stamp to its first sample in SDL's disk file (ms)",
         lambda g: mmm(g["onset_ms"], "{:.1f}"), "", "the same as before")
    calls = lambda d: ", ".join(f"{k} {v:.2f}" for k, v in d.items())
    line("system calls of the main thread per tick, level 9 round, ticks with one delay",
         lambda g: f"{calls(g['syscalls'].get('plain_per_tick', {}))} ({g['syscalls'].get('plain_ticks', '?')} ticks)",
         "", "the wait, the key look, one write; no rt_sigaction/rt_sigprocmask")
    line("system calls of the main thread per tick, level 9 round, all ticks",
         lambda g: f"{calls(g['syscalls']['per_tick'])} ({g['syscalls']['ticks']} ticks, "
                   f"{g['syscalls'].get('waits_per_tick', float('nan')):.2f} delays per tick)")
    for lv in ("1", "5", "9"):
        line(f"key latency, level {lv}: sent / shown / lost / in the crash tick (rounds); median, p99 (ms); "
             "ticks ended until shown, max",
             lambda g: f"{g['latency'][lv]['sent']} / {g['latency'][lv]['shown']} / {g['latency'][lv]['lost']} / "
                       f"{g['latency'][lv].get('crash_tick', '?')} ({g['latency'][lv].get('rounds', 1)}); "
                       f"{g['latency'][lv]['ms']['median']:.2f}, {g['latency'][lv]['ms']['p99']:.2f}; "
                       f"{g['latency'][lv].get('ticks', {}).get('max', '?')}",
             f"raw pty echo median {r['echo_latency']['median']:.3f}", "lost 0, within a tick")
    line("start-up: exec to the first screen, 50 rows (ms)", lambda g: mmm(g["rounds"]["9/50"]["first_screen_ms"], "{:.1f}"),
         "", "")
    for name, p in r["peers"].items():
        print(f"| peer {name} (80 x 50): bytes per frame; writes per frame; CPU idle (% of a core) | "
              + " | ".join("" for _ in names)
              + f" | {mmm(p['bytes_per_frame'], '{:.0f}')}; {mmm(p['writes_per_frame'], '{:.1f}')}; "
                f"{mmm(p['idle_cpu'], '{:.2f}', 100)} | |")
    print(f"| headless, level 9, three computers (this build) | {float(h['ticks_per_s']):,.0f} ticks/s | "
          + " | ".join("" for _ in names[1:])
          + f" | full 80 x 50 model writes: {float(h['full_writes_per_s']):,.0f}/s | |")


if __name__ == "__main__":
    main()
