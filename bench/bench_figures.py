"""bench/bench_figures.py — the project's own frame, timer and task figures.

Runs the benchmark tools of the build, first on the headless backend and
then on a private Xvfb (`Xvfb :N -screen 0 1280x1024x24`), and prints:
  - CPU per idle second of a window with 20 and with 1,000 widgets, the
    X server's CPU included (read from /proc; bench_idle_app),
  - heap allocations per steady idle frame, 20 and 1,000 widgets
    (bench_frame_allocs),
  - the time of one full frame with 1,000 and 10,000 visible widgets
    (bench_full_frame),
  - the round trip of a task posted from another thread (bench_post_round_trip),
  - timer operations (bench_timers).

Usage: python3 bench/bench_figures.py [build_dir]   (default: build/cmake)
"""
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import bench_x11  # noqa: E402  (Xvfb helpers)

ROOT = Path(__file__).resolve().parents[1]

HEADLESS = [
    ["bench_timers"],
    ["bench_frame_allocs", "20"],
    ["bench_frame_allocs", "1000"],
    ["bench_full_frame", "1000"],
    ["bench_full_frame", "10000"],
    ["bench_post_round_trip"],
]
DISPLAY = [
    ["bench_idle_app", "20"],
    ["bench_idle_app", "1000"],
    ["bench_frame_allocs", "20"],
    ["bench_frame_allocs", "1000"],
    ["bench_full_frame", "1000"],
    ["bench_full_frame", "10000"],
    ["bench_post_round_trip"],
]


def run_all(build, commands, env):
    for command in commands:
        tool = build / command[0]
        if not tool.is_file():
            raise SystemExit(f"bench_figures: {tool} is missing; build the project first")
        subprocess.run([str(tool)] + command[1:], env=env, check=True, timeout=300)
        sys.stdout.flush()


def main():
    build = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build" / "cmake"
    headless_env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    print("bench_figures: headless backend", flush=True)
    run_all(build, HEADLESS, headless_env)

    if shutil.which("Xvfb") is None:
        print("bench_figures: Xvfb is not installed; no display figures", flush=True)
        return
    display = bench_x11.free_display()
    log = tempfile.TemporaryFile()
    server = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=log)
    try:
        bench_x11.wait_for_display(display, server, log)
        print(f"bench_figures: Xvfb {display}, 1280x1024x24", flush=True)
        env = dict(os.environ, DISPLAY=display, BENCH_XVFB_PID=str(server.pid))
        run_all(build, DISPLAY, env)
    finally:
        server.terminate()
        server.wait(5)


if __name__ == "__main__":
    main()
