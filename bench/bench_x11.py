"""bench/bench_x11.py — the X11 backend's figures on a private Xvfb.

Starts `Xvfb :N -screen 0 1280x1024x24` on a free display number and prints:
  - the presentation rate of one 960 x 640 window that repaints without a
    frame timer (bench_x11_present: BitBlt to the window, XShmPutImage),
  - the frames per second and CPU time of one idle engine window with its
    16 ms frame timer (bench_idle_window),
  - the frames per second and CPU time per frame of a window showing an
    800 x 550 picture scaled to 801 x 551 (bench_scaled_image),
  - the same for a Python program: frames per second (one interval timer of
    0 s runs once per frame update) and the CPU time per wall second of an
    idle window with a few widgets.

Usage: python3 bench/bench_x11.py [build_dir]   (default: build/cmake, then build/dev)
"""
import ctypes
import ctypes.util
import os
import shutil
import subprocess
import sys
import tempfile
import textwrap
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]

PYTHON_APP = textwrap.dedent("""
    import sys, time
    import _orvalume as ov
    app = ov.App()
    app.set_title("bench")
    app.set_size(960, 640)

    @app.window
    def build():
        for i in range(6):
            ov.Button(f"Button {i}")
        ov.Label("An idle window")

    state = {"frames": 0}
    def tick():
        state["frames"] += 1
    def start():
        state.update(frames=0, wall=time.monotonic(), cpu=time.process_time())
        app.set_interval(0.0, tick)
    def stop():
        wall = time.monotonic() - state["wall"]
        cpu = time.process_time() - state["cpu"]
        print(f"python app: {state['frames'] / wall:.1f} frames/s, "
              f"{cpu * 1000 / wall:.1f} ms CPU per wall second (960 x 640, 7 widgets)", flush=True)
        sys.exit(0)
    app.set_timeout(0.5, start)
    app.set_timeout(3.5, stop)
    app.run()
""")


def free_display():
    for n in range(150, 250):
        if not Path(f"/tmp/.X11-unix/X{n}").exists() and not Path(f"/tmp/.X{n}-lock").exists():
            return f":{n}"
    raise SystemExit("bench_x11: no free display number")


def display_answers(display):
    xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = xlib.XOpenDisplay(display.encode())
    if connection:
        xlib.XCloseDisplay(connection)
    return bool(connection)


def wait_for_display(display, server, log):
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        if server.poll() is not None:
            log.seek(0)
            raise SystemExit("bench_x11: Xvfb ended: " + log.read().decode(errors="replace")[-300:])
        if display_answers(display):
            return
        time.sleep(0.05)
    raise SystemExit("bench_x11: Xvfb did not answer")


def main():
    if shutil.which("Xvfb") is None:
        raise SystemExit("bench_x11: Xvfb is not installed")
    candidates = [Path(sys.argv[1])] if len(sys.argv) > 1 else [ROOT / "build" / "cmake", ROOT / "build" / "dev"]
    build = next((c for c in candidates if (c / "bench_x11_present").is_file()), None)
    if build is None:
        raise SystemExit("bench_x11: build the project first (bench_x11_present not found)")
    module = next(iter(sorted(build.glob("_orvalume*.so"))), None)

    display = free_display()
    # Xvfb's messages go to a file: a full pipe would stall the server.
    log = tempfile.TemporaryFile()
    server = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=log)
    try:
        wait_for_display(display, server, log)
        env = dict(os.environ, DISPLAY=display)
        print(f"bench_x11: Xvfb {display}, 1280x1024x24", flush=True)
        subprocess.run([build / "bench_x11_present"], env=env, check=True, timeout=60)
        for tool in ("bench_idle_window", "bench_scaled_image"):
            if (build / tool).is_file():
                subprocess.run([build / tool], env=env, check=True, timeout=60)
        app_env = dict(env)
        if module is not None:
            app_env["PYTHONPATH"] = str(module.parent)
        subprocess.run([sys.executable, "-c", PYTHON_APP], env=app_env, check=True, timeout=60)
    finally:
        server.terminate()
        server.wait(5)


if __name__ == "__main__":
    main()
