"""Prints the figures of terminal_bench.py and headless_rounds as a table,
each beside its yardstick and target.
Usage: report.py TERMINAL_JSON HEADLESS_LINE_FILE
"""
import json
import sys


def pct(x):
    return f"{100 * x:.2f} %"


def cpu(c):
    return f"{pct(c['all'])} of a core ({pct(c['main'])} the game's thread, the rest the sound device's)"


def main():
    r = json.load(open(sys.argv[1]))
    h = dict(kv.split("=") for kv in open(sys.argv[2]).read().split())
    print("| figure | measured | yardstick of the same run | target |")
    print("|---|---|---|---|")
    for level, v in r["levels"].items():
        late, naive = v["late"], v["naive_sleep"]
        print(f"| tick lateness, level {level} ({v['tick_ms']} ms ticks, {late['n']} ticks) | "
              f"median {late['median']:.3f} ms, p99 {late['p99']:.3f} ms, max {late['max']:.3f} ms, "
              f"{v['faster_than_intended']} faster | "
              f"one bare poll() of {v['tick_ms']} ms: median {naive['poll_median']:.3f}, "
              f"p99 {naive['poll_p99']:.3f} ms | median < 0.5, p99 < 2, none faster |")
        per = v["late_per_wait"]
        print(f"| the same per wait of the tick (up to {v['most_waits']} waits) | median {per['median']:.3f} ms, "
              f"p99 {per['p99']:.3f} ms | bare clock_nanosleep: median {naive['nanosleep_median']:.3f} ms | |")
    for level, v in r["latency"].items():
        ms, ticks = v["ms"], v["ticks"]
        print(f"| key latency, level {level} ({ms['n']} keys) | median {ms['median']:.2f} ms, "
              f"p99 {ms['p99']:.2f} ms, max {ms['max']:.2f} ms; ticks ended before the change: {ticks} | "
              f"tick {v['tick_ms']} ms; raw pty echo median {r['echo_latency']['median']:.3f} ms | "
              f"always in the next tick's frame (1) |")
    v9 = r["levels"]["9"]
    repaint, naive = v9["repaint_bytes"], r["naive_repaint"]
    print(f"| bytes per tick, level 9 | mean {v9['bytes']['mean']:.0f} B ({pct(v9['bytes']['mean'] / repaint)}), "
          f"max {v9['bytes']['max']} B ({pct(v9['bytes']['max'] / repaint)}); cells mean "
          f"{v9['cells']['mean']:.1f}, max {v9['cells']['max']} | the game's full repaint of the field "
          f"{repaint} B (cleared, blanks left out); one that writes every cell {v9.get('every_cell_bytes', '?')} B "
          f"(mean {pct(v9['bytes']['mean'] / v9.get('every_cell_bytes', float('nan')))}) | mean < 2 %, no full repaint |")
    print(f"| CPU at the settings screen | {cpu(v9['cpu_settings'])} | | < 1 % |")
    print(f"| CPU in the level selection | {cpu(v9['cpu_selection'])} | | < 1 % |")
    for level, v in r["levels"].items():
        print(f"| CPU in a round, level {level} | {cpu(v['cpu_play'])} | "
              f"{'naive full repaint every 4 ms: ' + pct(naive['cpu']['all']) if level == '9' else ''} | < 5 % |")
    print(f"| headless, level 9, three computers | {float(h['ticks_per_s']):,.0f} ticks/s, "
          f"{float(h['rounds_per_s']):,.0f} rounds/s ({float(h['speedup']):,.0f} x real time) | "
          f"full 80 x 50 model writes: {float(h['full_writes_per_s']):,.0f}/s "
          f"(a tick costs {float(h['full_writes_per_s']) / float(h['ticks_per_s']):.3f} of one) | |")
    starts = [v["startup_ms"] for v in r["levels"].values()]
    print(f"| start-up to the first screen, less the 1 s calibration | "
          f"{', '.join(f'{s:.1f}' for s in starts)} ms (calibration took "
          f"{v9['calibration_ms']:.3f} ms) | take-over and first paint alone: "
          f"{naive['startup_ms']:.1f} ms | |")
    print(f"| the same with the machine's own sound device | {r['startup_default_audio_ms']:.1f} ms | | |")


if __name__ == "__main__":
    main()
