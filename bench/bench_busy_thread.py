"""bench/bench_busy_thread.py — the UI thread beside a busy Python thread.

A Python program on the headless backend, first alone and then with one
other Python thread that never stops computing (so it always wants the
interpreter lock). Printed for both:
  - how long 1,000 queued mouse moves take to reach a Python handler,
  - frames per second of the 960 x 640 window over one second while the
    pointer moves at 1,000 moves per second (each frame update queues 16
    moves; an interval timer of 0 s runs once per frame update).

Usage: python3 bench/bench_busy_thread.py   (imports the installed _orvalume,
or the one found through PYTHONPATH)
"""
import ctypes
import sys
import threading
import time

import _orvalume as ov

MOVES = 1000
FRAME_SECONDS = 1.0
MOVES_PER_FRAME = 16

# PyDLL keeps the interpreter lock during the calls: injecting the moves
# costs no lock hand-offs of its own.
control = ctypes.PyDLL(ov.__file__)
control.wct_window_at.restype = ctypes.c_void_p
control.wct_window_at.argtypes = [ctypes.c_int]
control.wct_mouse_move.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
control.wct_close.argtypes = [ctypes.c_void_p]
if not control.wct_use_headless():
    raise SystemExit("bench_busy_thread: the headless backend could not be chosen")


class Busy:
    """A Python thread that computes until stopped."""

    def __init__(self):
        self.running = True
        self.thread = threading.Thread(target=self.spin)
        self.thread.start()

    def spin(self):
        n = 0
        while self.running:
            n += 1

    def stop(self):
        self.running = False
        self.thread.join()


def measure(busy):
    app = ov.App()
    app.set_title("bench")
    app.set_size(960, 640)
    result = {"moves": 0}

    def on_move(x, y):
        result["moves"] += 1
        if result["moves"] == MOVES:
            result["move_seconds"] = time.perf_counter() - result["moves_start"]
            app.set_timeout(0.0, count_frames)

    @app.window
    def build():
        ov.Button("pad").on_mouse_move(on_move)

    def inject_moves():
        hwnd = control.wct_window_at(0)
        result["moves_start"] = time.perf_counter()
        for i in range(MOVES):
            control.wct_mouse_move(hwnd, 20 + i % 40, 20)

    frames = {"count": 0}

    def tick():
        frames["count"] += 1
        hwnd = control.wct_window_at(0)
        for i in range(MOVES_PER_FRAME):
            control.wct_mouse_move(hwnd, 20 + i, 30)

    def count_frames():
        frames.update(count=0, start=time.perf_counter())
        app.set_interval(0.0, tick)
        app.set_timeout(FRAME_SECONDS, finish)

    def finish():
        result["fps"] = frames["count"] / (time.perf_counter() - frames["start"])
        control.wct_close(control.wct_window_at(0))

    worker = []
    if busy:
        app.set_timeout(0.1, lambda: worker.append(Busy()))
    app.set_timeout(0.3, inject_moves)
    try:
        app.run()
    finally:
        for w in worker:
            w.stop()
    return result


def main():
    alone = measure(busy=False)
    beside = measure(busy=True)
    print(f"busy thread: {MOVES} mouse moves in {beside['move_seconds'] * 1000:.1f} ms with a busy Python thread "
          f"({alone['move_seconds'] * 1000:.1f} ms alone); "
          f"{beside['fps']:.1f} frames/s with it while the pointer moves ({alone['fps']:.1f} alone)", flush=True)


if __name__ == "__main__":
    sys.exit(main())
