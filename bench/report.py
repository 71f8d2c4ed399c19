#!/usr/bin/env python3
"""Runs every benchmark once (with repetitions), measures peak memory of the game binary, and
prints one table of medians and ratios against their aims.

usage: bench/report.py BUILD_DIR [--repetitions N] [--json FILE]
"""

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

UNIT_TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def run_benchmarks(binary, repetitions, out_file):
    subprocess.run(
        [binary, f"--benchmark_repetitions={repetitions}", "--benchmark_report_aggregates_only=true",
         f"--benchmark_out={out_file}", "--benchmark_out_format=json"],
        check=True, stdout=sys.stderr)
    with open(out_file) as f:
        return json.load(f)["benchmarks"]


class Results:
    """Median per benchmark run name; a run that skipped with an error keeps its message."""

    def __init__(self, entries):
        self.medians = {}
        self.errors = {}
        for e in entries:
            name = plain_name(e.get("run_name", e["name"]))
            if e.get("error_occurred"):
                self.errors[name] = e.get("error_message", "error")
            elif e.get("run_type") == "aggregate" and e.get("aggregate_name") != "median":
                continue
            elif name not in self.medians or e.get("aggregate_name") == "median":
                self.medians[name] = e

    def names(self, prefix):
        found = set(self.medians) | set(self.errors)
        return sorted((n for n in found if n == prefix or n.startswith(prefix + "/")), key=natural_key)

    def cpu_ms(self, name):
        e = self.medians.get(name)
        return None if e is None else e["cpu_time"] * UNIT_TO_MS[e["time_unit"]]

    def ms(self, name):
        e = self.medians.get(name)
        return None if e is None else e["real_time"] * UNIT_TO_MS[e["time_unit"]]

    def counter(self, name, counter):
        e = self.medians.get(name)
        return None if e is None else e.get(counter)

    def why_missing(self, name):
        return self.errors.get(name, "not run")


def plain_name(name):
    """BM_X/2/iterations:1500/real_time -> BM_X/2: the settings of a run are not part of its name."""
    return re.sub(r"/(iterations|repeats|min_time|threads):[^/]+|/(real_time|process_time)", "", name)


def natural_key(name):
    return [int(p) if p.isdigit() else p for p in re.split(r"(\d+)", name)]


def peak_memory_mb(command):
    """Peak resident set of one run of the game (ru_maxrss of the child), or the reason it failed."""
    with tempfile.TemporaryDirectory(prefix="hideaway-mem-") as data:
        process = subprocess.Popen(command + ["--data-dir", data, "--seed", "1"],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        _, status, usage = os.wait4(process.pid, 0)
        process.returncode = os.waitstatus_to_exitcode(status)
        if process.returncode != 0:
            err = process.stderr.read().decode(errors="replace").strip().splitlines()
            return None, f"exit {process.returncode}: {err[-1] if err else ''}"
        return usage.ru_maxrss / 1024.0, None


def fmt_time(ms):
    if ms is None:
        return "n/a"
    if ms < 0.001:
        return f"{ms * 1e6:.0f} ns"
    if ms < 1:
        return f"{ms * 1000:.1f} µs"
    if ms < 1000:
        return f"{ms:.1f} ms"
    return f"{ms / 1000:.2f} s"


def verdict(value, limit, below=True):
    if value is None or limit is None:
        return ""
    ok = value < limit if below else value > limit
    return "ok" if ok else "MISSED"


def build_rows(results, memory):
    rows = []  # (measure, figure, aim, verdict)

    def time_row(label, name, aim_ms=None, aim_text="", cpu=False):
        ms = results.cpu_ms(name) if cpu else results.ms(name)
        figure = fmt_time(ms) if ms is not None else "n/a (" + results.why_missing(name) + ")"
        rows.append((label, figure, aim_text, verdict(ms, aim_ms)))

    time_row("empty engine frame", "BM_EmptyEngineFrame")
    time_row("audio mix, 10 ms of sound, 32 voices", "BM_AudioMix10ms/32", 1.0, "< 1 ms")
    time_row("main-menu frame", "BM_MainMenuFrame")
    for name in results.names("BM_GameplayFrame"):
        time_row(f"gameplay frame, level {name.split('/')[1]}", name, 0.05, "< 50 µs")
    for name in results.names("BM_SceneLoadFrame"):
        time_row(f"scene load: {name.split('/')[1]}", name)
    time_row("scene load: GamePlay, a data folder's first (shipped navmesh)", "BM_GamePlayLoadFrame", 60, "< 60 ms")
    time_row("scene load: GamePlay, a later run's first (kept navmesh)", "BM_GamePlayLoadFrameCached", 60, "< 60 ms")
    time_row("scene load: GamePlay, later (world already baked)", "BM_GamePlayReloadFrame")
    time_row("gameplay layout and navmesh bake alone", "BM_GamePlayPrepare")
    # The save point runs on the main thread and waits for nothing but the write-ahead log's append:
    # its wall time is what the frame loses, its CPU time what of that is the game's own work.
    time_row("save point (progress + flags), main thread wall", "BM_SavePointBothKeys", 0.3, "≤ 0.3 ms")
    time_row("save point (progress + flags), main thread CPU", "BM_SavePointBothKeys", 0.3, "≤ 0.3 ms", cpu=True)
    time_row("daily reward save point (time + progress, one transaction), wall", "BM_DailyRewardSavePoint", 0.3,
             "≤ 0.3 ms")
    # Another program holds the write lock: the saves go to the writer thread instead of waiting.
    time_row("save point with the write lock held elsewhere, main thread wall",
             "BM_SavePointWithTheWriteLockHeldElsewhere", 1.0, "< 1 ms")
    time_row("analytics event, local log only", "BM_AnalyticsEvent/0")
    time_row("analytics event, with a service (log line + queued)", "BM_AnalyticsEvent/1")

    factor = results.counter("BM_Playthrough", "realtime_factor")
    cpu_factor = results.counter("BM_Playthrough", "cpu_factor")
    levels = results.counter("BM_Playthrough", "levels")
    game_s = results.counter("BM_Playthrough", "game_s")
    if factor is None:
        rows.append(("headless playthrough", "n/a (" + results.why_missing("BM_Playthrough") + ")", "> 300×", ""))
    else:
        rows.append((f"headless playthrough, {levels:.0f} levels ({game_s:.0f} game s)",
                     f"{factor:.0f}× real time", "> 300×", verdict(factor, 300, below=False)))
        rows.append(("  game seconds per CPU second (all threads)", f"{cpu_factor:.0f}×", "", ""))

    for name in results.names("BM_LightBake"):
        area, threads = name.split("/")[1:3]
        label = results.medians.get(name, {}).get("label", area)
        time_row(f"light bake, {label}, {'all cores' if threads == '0' else threads + ' threads'}", name)
    for name in results.names("BM_LightCacheLoad"):
        label = results.medians.get(name, {}).get("label", name.split("/")[1])
        time_row(f"light from a warm cache (gather, read, merge), {label}", name)

    add_render_rows(rows, results, "all cores")
    return rows


PRESETS = ("low", "medium", "high")
TWO_CORE_AIM = {"low": 16.7, "medium": 16.7}
ALL_CORE_AIM = {"high": 16.7}


def add_render_rows(rows, results, cores):
    """The level 2 view at 1280x720 per preset, the empty loop beside it, and the start."""
    aims = TWO_CORE_AIM if cores == "2 cores" else ALL_CORE_AIM

    def row(label, name, aim=None):
        ms = results.ms(name)
        figure = fmt_time(ms) if ms is not None else "n/a (" + results.why_missing(name) + ")"
        rows.append((label, figure, f"< {aim} ms" if aim else "", verdict(ms, aim)))

    for index, preset in enumerate(PRESETS):
        name = f"BM_RenderedFrame/{index}"
        row(f"rendered frame, level 2, {preset}, {cores}", name, aims.get(preset))
        calls, triangles = results.counter(name, "draw_calls"), results.counter(name, "triangles")
        if calls is not None:
            rows.append((f"  draw calls, triangles a frame", f"{calls:.0f}, {triangles:.0f}", "", ""))
    for index, preset in enumerate(PRESETS):
        row(f"rendered frame, level 4, no torch, {preset}, {cores}", f"BM_TorchFrame/{index}/0", aims.get(preset))
        row(f"rendered frame, level 4, the torch lit, {preset}, {cores}", f"BM_TorchFrame/{index}/1", aims.get(preset))
    row(f"empty clear-and-swap loop, {cores}", "BM_EmptySwapLoop")
    row(f"start to first drawn frame, {cores}", "BM_StartToFirstFrame", 150 if cores == "2 cores" else None)
    row(f"hint picture, 640x360, drawn on first use, {cores}", "BM_HintPicture")
    row(f"rendered frame under a playing 720p video ad, medium, {cores}", "BM_VideoAdFrame",
        16.7 if cores == "2 cores" else None)


def two_core_rows(binary, repetitions, scratch):
    """The rendered benchmarks again, pinned to two cores, with Mesa's rasteriser told so."""
    env = dict(os.environ, LP_NUM_THREADS="2")
    out_file = os.path.join(scratch, "bench-2cores.json")
    try:
        subprocess.run(["taskset", "-c", "0,1", binary, "--benchmark_filter=BM_RenderedFrame|BM_TorchFrame|BM_EmptySwapLoop|BM_StartToFirstFrame|BM_HintPicture|BM_VideoAdFrame",
                        f"--benchmark_repetitions={repetitions}", "--benchmark_report_aggregates_only=true",
                        f"--benchmark_out={out_file}", "--benchmark_out_format=json"],
                       check=True, stdout=sys.stderr, env=env)
        with open(out_file) as f:
            results = Results(json.load(f)["benchmarks"])
    except (OSError, subprocess.CalledProcessError) as e:
        return [("rendered frames on 2 cores", f"n/a ({e})", "", "")]
    rows = []
    add_render_rows(rows, results, "2 cores")
    return rows


def memory_rows(memory):
    rows = []
    for label, (mb, why), aim in memory:
        figure = f"{mb:.1f} MB" if mb is not None else f"n/a ({why})"
        rows.append((label, figure, f"< {aim} MB" if aim else "", verdict(mb, aim) if aim else ""))
    return rows


def print_table(rows):
    headers = ("measure", "median", "aim", "")
    widths = [max(len(str(r[i])) for r in rows + [headers]) for i in range(4)]
    line = "  ".join("-" * w for w in widths)
    print(line)
    print("  ".join(h.ljust(w) for h, w in zip(headers, widths)).rstrip())
    print(line)
    for r in rows:
        print("  ".join(str(c).ljust(w) for c, w in zip(r, widths)).rstrip())
    print(line)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--repetitions", type=int, default=5)
    parser.add_argument("--json", help="keep Google Benchmark's JSON output here")
    args = parser.parse_args()

    binary = os.path.join(args.build, "hideaway_bench")
    with tempfile.TemporaryDirectory(prefix="hideaway-bench-") as scratch:
        out_file = args.json or os.path.join(scratch, "bench.json")
        results = Results(run_benchmarks(binary, args.repetitions, out_file))
        two_cores = two_core_rows(binary, args.repetitions, scratch) if results.ms("BM_RenderedFrame/0") is not None else []

    game = os.path.join(args.build, "hideaway")
    # The levels the gameplay benchmark found content for are the ones a playthrough can finish.
    levels = ",".join(name.split("/")[1] for name in results.names("BM_GameplayFrame")) or "0"
    memory = [("peak memory, headless playthrough",
               peak_memory_mb([game, "--headless", "--autoplay", levels]), 60)]
    # A rendered run needs the renderer and a display; its frame benchmark says whether both are there.
    if results.ms("BM_RenderedFrame/0") is not None:
        memory.append(("peak memory, rendered (20 s)", peak_memory_mb([game, "--quit-after", "20"]), 200))
    else:
        memory.append(("peak memory, rendered", (None, "no display or no renderer"), 200))
    print_table(build_rows(results, memory) + two_cores + memory_rows(memory))


if __name__ == "__main__":
    main()
