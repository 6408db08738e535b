# tests/e2e/test_x11_runs.py — how runs end on a real X server: two Apps on
# two threads each return 0 when their own window closes, and Ctrl+C (SIGINT)
# ends an idle run with KeyboardInterrupt after its windows are gone.
import signal
import subprocess
import sys

from .xhelpers import XDisplay

TWO_APPS = """
import sys, threading
import _orvalume as ov

lock = threading.Lock()

def log(*parts):
    with lock:  # whole lines from both threads
        print(*parts, flush=True)

def run(name):
    app = ov.App()
    app.set_title("Orvalume E2E " + name)
    app.set_size(300, 200)
    app.set_timeout(0.0, lambda: log("running", name))
    log("exit", name, app.run())

other = threading.Thread(target=run, args=("other",))
other.start()
run("main")
other.join()
"""

IDLE_APP = """
import os, sys, time
import _orvalume as ov
app = ov.App()
app.set_title("Orvalume E2E idle")
app.set_size(300, 200)
app.add_window(lambda: None, "Orvalume E2E idle second", 200, 100)
app.set_timeout(0.0, lambda: print("running", flush=True))
try:
    app.run()
except KeyboardInterrupt:
    print("interrupted", flush=True)
    # The test looks for the windows now, then lets the error go on.
    deadline = time.monotonic() + 10
    while not os.path.exists(sys.argv[1]) and time.monotonic() < deadline:
        time.sleep(0.05)
    raise
"""


def window_named(display, name):
    found = subprocess.run(["xdotool", "search", "--name", f"^{name}$"], capture_output=True, text=True,
                           env={"DISPLAY": display}, timeout=20)
    return [int(w) for w in found.stdout.split()]


def test_two_apps_on_two_threads_both_return_0(run_program, module_dir, xserver):
    program = run_program([sys.executable, "-c", TWO_APPS], extra_env={"PYTHONPATH": module_dir})
    program.wait_line("running main", timeout=20)
    program.wait_line("running other", timeout=20)
    main = window_named(xserver, "Orvalume E2E main")
    other = window_named(xserver, "Orvalume E2E other")
    assert len(main) == 1 and len(other) == 1
    with XDisplay(xserver) as x:
        # The other thread's window first: its run ends while the main one goes on.
        x.request_close(other[0])
        assert program.wait_line("exit other") == "exit other 0"
        program.settle(0.3)
        assert program.proc.poll() is None
        x.request_close(main[0])
    assert program.wait_line("exit main") == "exit main 0"
    assert program.exit_code() == 0


def test_sigint_ends_an_idle_run_with_keyboard_interrupt(run_program, module_dir, xserver, tmp_path):
    flag = tmp_path / "windows-checked"
    program = run_program([sys.executable, "-c", IDLE_APP, flag], extra_env={"PYTHONPATH": module_dir})
    program.wait_line("running", timeout=20)
    assert window_named(xserver, "Orvalume E2E idle") and window_named(xserver, "Orvalume E2E idle second")
    program.settle(0.5)  # nothing but frames: no Python code runs
    program.proc.send_signal(signal.SIGINT)
    program.wait_line("interrupted", timeout=5)
    assert window_named(xserver, "Orvalume E2E idle") == []
    assert window_named(xserver, "Orvalume E2E idle second") == []
    flag.write_text("checked")
    # The interpreter ends an uncaught KeyboardInterrupt by the signal itself.
    assert program.exit_code() == -signal.SIGINT
    assert program.stderr_tail().rstrip().endswith("KeyboardInterrupt")
