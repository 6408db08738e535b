# tests/e2e/conftest.py — an X server of the tests' own (Xvfb on a free
# display number), the programs under test, and the tools that drive them
# (support.py, and the Xlib helpers in xhelpers.py).
import os
import shutil
import subprocess
import tempfile
import time
from pathlib import Path

import pytest

from .support import SCREEN_H, SCREEN_W, Program
from .xhelpers import XDisplay

ROOT = Path(__file__).resolve().parents[2]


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
    # Xvfb's messages go to a file: xkbcomp warnings on every keyboard remap
    # (xdotool type) would fill a pipe and stall the server.
    log = tempfile.TemporaryFile()
    server = subprocess.Popen(
        ["Xvfb", display, "-screen", "0", f"{SCREEN_W}x{SCREEN_H}x24", "-nolisten", "tcp"],
        stdout=subprocess.DEVNULL, stderr=log)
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
        log.seek(0)
        error = log.read().decode(errors="replace")[-400:]
        pytest.skip(f"Xvfb could not start on {display}: {error}")
    yield display
    log.close()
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
    """The directory of the _orvalume module the Python programs import: the
    installed one, which the Python tests use too (`make test` installs it
    first), else a build folder's."""
    if os.environ.get("ORVALUME_MODULE_DIR"):
        return os.environ["ORVALUME_MODULE_DIR"]
    try:
        import _orvalume
        return str(Path(_orvalume.__file__).parent)
    except ImportError:
        pass
    for name in ("cmake", "dev"):
        found = sorted((ROOT / "build" / name).glob("_orvalume*.so"))
        if found:
            return str(found[0].parent)
    pytest.skip("the _orvalume module is not built")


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
