# tests/python/headless_program.py — runs a whole program in a fresh
# interpreter on the headless backend and brings it to an end: every App.run()
# of the program closes its windows after a few frames, so the program runs as
# written (its build functions, timers and handlers of those frames) and exits.
import os
import subprocess
import sys
import textwrap

# Runs before the program, in its interpreter: headless windows, and an
# App.run that closes them `CLOSE_AFTER` seconds after they opened.
PRELUDE = textwrap.dedent("""
    import ctypes
    import _orvalume

    _control = ctypes.CDLL(_orvalume.__file__)
    _control.wct_use_headless()
    _control.wct_window_at.restype = ctypes.c_void_p
    _control.wct_window_at.argtypes = [ctypes.c_int]
    _control.wct_close.argtypes = [ctypes.c_void_p]
    _run = _orvalume.App.run

    def _close_all():
        windows = [_control.wct_window_at(i) for i in range(_control.wct_window_count())]
        for window in windows:
            _control.wct_close(window)

    def _run_then_close(self):
        self.set_timeout({close_after}, _close_all)
        print("[run]", flush=True)
        return _run(self)

    _orvalume.App.run = _run_then_close
    del ctypes, _orvalume
""")


def run_program(source, name, close_after=0.3, timeout=60):
    """Runs `source` (a whole program, as `__main__`) and returns the finished
    process: its stdout, stderr and return code. "[run]" in its stdout marks
    each App.run() it called."""
    code = (PRELUDE.format(close_after=close_after)
            + f"\n__file__ = {name!r}\n"
            + f"exec(compile({source!r}, {name!r}, 'exec'))\n")
    env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    return subprocess.run([sys.executable, "-c", code], capture_output=True, text=True,
                          timeout=timeout, env=env)
