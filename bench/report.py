#!/usr/bin/env python3
"""Medians and ratios from the benchmark JSON files of one `make bench` run, as a Markdown table.

usage: report.py BUILD/bench [--plot FILE.png]
"""
import json
import os
import sys

FRAME_MS = 1000.0 / 60.0


def load(folder, name):
    path = os.path.join(folder, name + ".json")
    if not os.path.exists(path):
        return {}, {}
    with open(path) as f:
        data = json.load(f)
    medians = {}
    for b in data.get("benchmarks", []):
        if b.get("aggregate_name") == "median" or b.get("run_type") == "iteration":
            key = b["run_name"]
            if b.get("error_occurred"):
                continue
            if key in medians and b.get("aggregate_name") != "median":
                continue
            medians[key] = b
    return medians, data.get("context", {})


def ms(b):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    return b["real_time"] * scale


def row(what, value, ratio, target, met):
    shown = "-" if met is None else ("yes" if met else "NO")
    return f"| {what} | {value} | {ratio} | {target} | {shown} |"


def main():
    folder = sys.argv[1]
    plot = sys.argv[sys.argv.index("--plot") + 1] if "--plot" in sys.argv else None
    rows = []
    ribbon, ctx = load(folder, "ribbon_bench")
    points = []
    for n in (2, 50, 150, 301):
        r = ribbon.get(f"BM_RibbonRebuild/{n}")
        p = ribbon.get(f"BM_PlainWrite/{n}")
        b = ribbon.get(f"BM_RibbonRebuildBefore/{n}")
        two = ribbon.get(f"BM_RibbonRebuildTwoPass/{n}")
        if not r or not p:
            continue
        ratio = ms(r) / ms(p)
        allocs = r.get("allocsPerRebuild", float("nan"))
        before = f", before {ms(b) * 1e3:.1f} µs" if b else ""
        if two:
            before += f", two passes {ms(two) * 1e3:.1f} µs ({ms(two) / ms(p):.2f})"
        target = "≤ 1.5, 0 allocs" if n == 301 else "(0 allocs)"
        met = allocs == 0 and (ratio <= 1.5 or n != 301)
        rows.append(row(f"Ribbon rebuild, {n} points", f"{ms(r) * 1e3:.1f} µs (plain {ms(p) * 1e3:.1f} µs{before}); "
                        f"{allocs:g} allocs", f"{ratio:.2f}", target, met))
        points.append((n, ms(r) * 1e3, ms(p) * 1e3, ms(b) * 1e3 if b else None))

    scene, _ = load(folder, "scene_bench")
    for key, label in (("BM_SceneLoadCold/0/manual_time", "GamePlay load and start, cold, level 1"),
                       ("BM_SceneLoadCold/39/manual_time", "GamePlay load and start, cold, level 40"),
                       ("BM_SceneReloadWarm/0/manual_time", "GamePlay reload and start, warm, level 1"),
                       ("BM_SceneReloadWarm/39/manual_time", "GamePlay reload and start, warm, level 40"),
                       ("BM_SceneReloadNextLevel/manual_time", "GamePlay reload and start, next level")):
        if key in scene:
            t = ms(scene[key])
            rows.append(row(label, f"{t:.2f} ms", f"{t / FRAME_MS:.2f} frame", "≤ 0.5 frame", t / FRAME_MS <= 0.5))

    gen, _ = load(folder, "levelgen_bench")
    built, hand = gen.get("BM_GeneratedBoard"), gen.get("BM_HandMadeBoardBaseline")
    every = next((v for k, v in gen.items() if k.startswith("BM_EveryGeneratedLevel")), None)
    if built and hand:
        worst = f"; slowest of 41-1000 {every['worstMs']:.2f} ms (level {every['worstLevel']:g})" if every else ""
        rows.append(row("Generated level board, made at spawn", f"{ms(built):.2f} ms (hand-made board read "
                        f"{ms(hand):.2f} ms{worst})", f"{ms(built) / ms(hand):.2f}", "≤ 30 ms a level",
                        ms(built) <= 30 and (not every or every["worstMs"] <= 30)))

    check, _ = load(folder, "levelcheck_bench")
    proven = next((v for k, v in check.items() if k.startswith("BM_CheckGeneratedRange")), None)
    drawn = next((v for k, v in check.items() if k.startswith("BM_CheckHandMadeBaseline")), None)
    if proven and drawn:
        rows.append(row("Generated range 41-1000 proven by the bot, one run",
                        f"{proven['seconds']:.1f} s, {proven['msPerLevel']:.0f} ms a level, "
                        f"{proven['failed']:g} failed (hand-made 1-40: {drawn['msPerLevel']:.0f} ms a level)",
                        f"{proven['msPerLevel'] / max(drawn['msPerLevel'], 1e-9):.2f}", "every level won",
                        proven["failed"] == 0))

    start, _ = load(folder, "start_bench")
    base = next((v for k, v in start.items() if k.startswith("BM_StartSdlBaseline")), None)
    linked = next((v for k, v in start.items() if k.startswith("BM_StartLinkedBaseline")), None)
    game = next((v for k, v in start.items() if k.startswith("BM_StartToFirstFrame")), None)
    if base and game:
        ratio = ms(game) / ms(base)
        libs = f"; the same program with trailtown's libraries {ms(linked):.1f} ms, {ms(linked) / ms(base):.1f}×" \
            if linked else ""
        rows.append(row("Cold start to first frame (headless)",
                        f"{ms(game):.1f} ms (SDL baseline {ms(base):.1f} ms{libs})", f"{ratio:.1f}×", "≤ 3×",
                        ratio <= 3))

    sim, _ = load(folder, "sim_bench")
    busy = next((v for k, v in sim.items() if k.startswith("BM_BusyLevelSimulation")), None)
    if busy:
        times = busy.get("realTimes", 0)
        moving = (f"moving at the end: {busy.get('crowdsMoving', 0):g} crowds, {busy.get('carsMoving', 0):g} cars, "
                  f"{busy.get('bulldozerMoving', 0):g} bulldozer, {busy.get('coinsSpinning', 0):g} coins; "
                  f"{busy.get('colliders', 0):g} colliders; level {busy.get('level', 0):g}")
        rows.append(row("Busy-level simulation, headless", f"{busy.get('frameUs', 0):.0f} µs a 60 fps frame, {moving}",
                        f"{times:.0f}× real time", "≥ 200×", times >= 200))

    memory, _ = load(folder, "memory_bench")
    peaks = {}
    for n in (5, 20, 40):
        b = next((v for k, v in memory.items() if k.startswith(f"BM_PeakMemoryAutoplay/{n}/")), None)
        if not b:
            continue
        peaks[n] = b["peakMB"]
        target = "≤ 120 MB" if n == 40 else "-"
        rows.append(row(f"Peak memory, autoplay levels 1-{n}", f"{b['peakMB']:.1f} MB ({b['secondsPerLevel']:.2f} s a level)",
                        "-", target, n != 40 or b["peakMB"] <= 120))
    if 5 in peaks and 40 in peaks:
        growth = (peaks[40] - peaks[5]) / 35
        rows.append(row("Peak memory growth a level (1-5 to 1-40)", f"{growth * 1000:.0f} kB a level", "-",
                        "well under 1 MB (≤ 250 kB)", growth <= 0.25))

    for suffix, label, fps_target in (("", "all cores", 60), ("_2cores", "cores 0,1", 30)):
        frame, _ = load(folder, "frame_bench" + suffix)
        def find(prefix):
            return next((v for k, v in frame.items() if k.startswith(prefix)), None)

        ref = find("BM_ReferenceBoxes")
        for key, scene_name in (("BM_DemoFrameWithRendering", "Demo"), ("BM_GamePlayFrameWithRendering", "GamePlay")):
            b = find(key)
            if not b:
                continue
            t = ms(b)
            split = f"sim {b['simMs']:.2f} + submit {b['submitMs']:.2f} + wait {b['waitMs']:.2f} ms, p95 {b['p95Ms']:.1f}"
            if "frameCpuMs" in b:
                split += f"; CPU {b['frameCpuMs']:.1f} ms, {b.get('drawCalls', 0):g} calls, {b.get('triangles', 0):.0f} tris"
            if ref:
                ratio = t / ms(ref)
                boxes = f"boxes {ms(ref):.2f} ms"
                if "frameCpuMs" in ref:
                    boxes += f", CPU {ref['frameCpuMs']:.1f} ms"
                rows.append(row(f"{scene_name} frame, {label}", f"{t:.2f} ms ({split}); {boxes}",
                                f"{ratio:.2f}", "(retired: llvmpipe's fill rate)", None))
            cpu = b.get("submitCpuMs", float("nan"))
            rows.append(row(f"{scene_name} submission, {label}", f"{b['submitMs']:.2f} ms wall, {cpu:.2f} ms CPU",
                            "-", "≤ 3 ms", b["submitMs"] <= 3))
            rows.append(row(f"{scene_name} frame rate, {label}", f"{1000 / t:.0f} fps", "-", f"≥ {fps_target} fps",
                            1000 / t >= fps_target))

    levels, _ = load(folder, "level_bench")
    change = next((v for k, v in levels.items() if k.startswith("BM_LevelChanges")), None)
    if change:
        worst = change["worstMs"]
        detail = (f"worst frame {worst:.1f} ms (median frame {change['medianMs']:.2f} ms; right after a load "
                  f"{change['worstAfterLoadMs']:.1f} ms; {change['framesOver25Ms']:g} of {change['frames']:g} "
                  f"frames over 25 ms)")
        rows.append(row("Ten level changes with the bot, window, cores 0,1", detail, f"{change['ratio']:.2f}",
                        "no frame over 25 ms", worst <= 25))

    print("| What | Median | Ratio | Target | Met |")
    print("|---|---|---|---|---|")
    for r in rows:
        print(r)
    if ctx:
        print(f"\n{ctx.get('host_name', '?')}: {ctx.get('num_cpus', '?')} CPUs at {ctx.get('mhz_per_cpu', '?')} MHz, "
              f"load {', '.join(f'{x:.1f}' for x in ctx.get('load_avg', []))}; run {ctx.get('date', '?')}")

    if plot and points:
        try:
            import matplotlib
        except ImportError:
            print("\n(no plot: python3-matplotlib is not installed)")
            return
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
        fig, ax = plt.subplots(figsize=(6, 4))
        ns = [p[0] for p in points]
        ax.plot(ns, [p[1] for p in points], "o-", label="rebuild (now)")
        if all(p[3] is not None for p in points):
            ax.plot(ns, [p[3] for p in points], "s--", label="rebuild (before)")
        ax.plot(ns, [p[2] for p in points], "^:", label="plain write of the same bytes")
        ax.plot(ns, [1.5 * p[2] for p in points], color="grey", linewidth=0.8, label="target: 1.5 × plain")
        ax.set_xlabel("drawn trail points")
        ax.set_ylabel("µs per rebuild (median)")
        ax.set_title("Trail ribbon rebuild")
        ax.grid(alpha=0.3)
        ax.legend()
        fig.tight_layout()
        fig.savefig(plot, dpi=110)


if __name__ == "__main__":
    main()
