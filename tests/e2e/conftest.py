# tests/e2e/conftest.py — an X server of the tests' own (Xvfb on a free
# display number), the programs under test, and the tools that drive them
# (xdotool, ImageMagick's import, and the Xlib helpers in xhelpers.py).
import os
import queue
import shutil
import subprocess
import sys
import threading
import time
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
SCREEN_W, SCREEN_H = 1280, 1024


def _free_display_number():
    for n in range(90, 190):
        if not Path(f"/tmp/.X11-unix/X{n}").exists() and not Path(f"/tmp/.X{n}-lock").exists():
            return n
    return None


@pytest.fixture(scope="session")
def xserver():
    """The DISPLAY of a fresh Xvfb, stopped at the end of the session."""
    if shutil.which("Xvfb") is None:
        pytest.skip("Xvfb is not installed")
    for tool in ("xdotool", "import"):
        if shutil.which(tool) is None:
            pytest.skip(f"{tool} is not installed")
    number = _free_display_number()
    if number is None:
        pytest.skip("no free X display number")
    display = f":{number}"
    server = subprocess.Popen(
        ["Xvfb", display, "-screen", "0", f"{SCREEN_W}x{SCREEN_H}x24", "-nolisten", "tcp"],
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    from xhelpers import XDisplay
    deadline = time.monotonic() + 10
    ready = False
    while time.monotonic() < deadline and server.poll() is None:
        try:
            XDisplay(display).close()
            ready = True
            break
        except OSError:
            time.sleep(0.05)
    if not ready:
        server.kill()
        error = server.stderr.read().decode(errors="replace")[-400:]
        pytest.skip(f"Xvfb could not start on {display}: {error}")
    yield display
    server.terminate()
    try:
        server.wait(5)
    except subprocess.TimeoutExpired:
        server.kill()


def _find_tool(name):
    candidates = []
    if os.environ.get("ORVALUME_BUILD_DIR"):
        candidates.append(Path(os.environ["ORVALUME_BUILD_DIR"]))
    candidates += [ROOT / "build" / "cmake", ROOT / "build" / "dev"]
    for directory in candidates:
        if (directory / name).is_file():
            return directory / name
    return None


@pytest.fixture(scope="session")
def probe_path():
    path = _find_tool("message_probe")
    if path is None:
        pytest.skip("message_probe is not built (cmake --build the project first)")
    return path


@pytest.fixture(scope="session")
def module_dir():
    """The directory of the built _orvalume module, for the Python programs:
    the build folder's when there is one (it is the newest), else the installed one."""
    if os.environ.get("ORVALUME_MODULE_DIR"):
        return os.environ["ORVALUME_MODULE_DIR"]
    for name in ("cmake", "dev"):
        found = sorted((ROOT / "build" / name).glob("_orvalume*.so"))
        if found:
            return str(found[0].parent)
    try:
        import _orvalume
        return str(Path(_orvalume.__file__).parent)
    except ImportError:
        pytest.skip("the _orvalume module is not built")


class Program:
    """A program under test whose standard output is read line by line."""

    def __init__(self, argv, display, extra_env=None):
        env = dict(os.environ, DISPLAY=display)
        env.update(extra_env or {})
        self.proc = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env, text=True,
                                     encoding="utf-8")
        self.lines = []
        self._eof = False
        self._queue = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stdout:
            self._queue.put(line.rstrip("\n"))
        self._queue.put(None)

    def _drain(self, wait):
        """Takes one line (waiting up to `wait`); False at the end of output or on timeout."""
        if self._eof:
            return False
        try:
            line = self._queue.get(timeout=wait)
        except queue.Empty:
            return False
        if line is None:
            self._eof = True
            return False
        self.lines.append(line)
        return True

    def wait_for(self, predicate, timeout=10.0, what="a line"):
        """The first line (from the start of the run) that satisfies predicate."""
        deadline = time.monotonic() + timeout
        checked = 0
        while True:
            for line in self.lines[checked:]:
                if predicate(line):
                    return line
            checked = len(self.lines)
            left = deadline - time.monotonic()
            if left <= 0 or (not self._drain(min(left, 0.2)) and self._eof):
                raise AssertionError(f"no {what}; output so far: {self.lines[-40:]}; stderr: {self.stderr_tail()}")

    def wait_line(self, prefix, timeout=10.0):
        return self.wait_for(lambda l: l.startswith(prefix), timeout, what=repr(prefix))

    def lines_from(self, start):
        while self._drain(0.05):
            pass
        return self.lines[start:]

    def settle(self, seconds=0.3):
        """Reads what the program printed within `seconds`."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self._drain(0.05)

    def exit_code(self, timeout=10.0):
        return self.proc.wait(timeout)

    def stderr_tail(self):
        if self.proc.poll() is None:
            return "(running)"
        return self.proc.stderr.read()[-800:]

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


@pytest.fixture
def run_program(xserver):
    started = []

    def start(argv, extra_env=None):
        program = Program([str(a) for a in argv], xserver, extra_env)
        started.append(program)
        return program

    yield start
    for program in started:
        program.stop()


def xdotool(display, *args):
    result = subprocess.run(["xdotool", *map(str, args)], env=dict(os.environ, DISPLAY=display),
                            capture_output=True, text=True, timeout=20)
    if result.returncode != 0:
        raise AssertionError(f"xdotool {args} failed: {result.stderr}")
    return result.stdout.strip()


def screenshot(display):
    """The root window as rows of (r, g, b), via ImageMagick's import."""
    raw = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"],
                         env=dict(os.environ, DISPLAY=display), capture_output=True, timeout=20, check=True).stdout
    assert len(raw) == SCREEN_W * SCREEN_H * 3, len(raw)

    class Shot:
        def pixel(self, x, y):
            i = (y * SCREEN_W + x) * 3
            return tuple(raw[i:i + 3])

    return Shot()


sys.path.insert(0, str(Path(__file__).parent))
