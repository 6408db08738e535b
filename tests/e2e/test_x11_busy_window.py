# tests/e2e/test_x11_busy_window.py — windows whose frames or handlers take
# long still answer the user at once: clicks and the close box reach a
# window that scales a large picture on every frame.
import subprocess
import sys
from pathlib import Path

import pytest

from .support import xdotool
from .xhelpers import XDisplay

APPS = Path(__file__).parent / "apps"


@pytest.fixture
def picture_file(tmp_path):
    path = tmp_path / "picture.jpg"
    subprocess.run(["convert", "-size", "800x550", "gradient:#d04020-#2060e0", "-quality", "90", str(path)],
                   check=True, timeout=20)
    return path


def test_a_window_with_costly_frames_answers_clicks_and_the_close_box(run_program, module_dir, xserver,
                                                                      picture_file):
    program = run_program([sys.executable, APPS / "scaled_picture.py", picture_file],
                          extra_env={"PYTHONPATH": module_dir})
    x, y, w, h = map(int, program.wait_line("picture ", timeout=20).split()[1:])
    assert (w, h) == (801, 551)
    program.wait_line("running")
    window = int(xdotool(xserver, "search", "--name", "^Orvalume E2E scaled picture$").split()[0])
    for i in range(5):
        px, py = x + 40 + 100 * i, y + 30 + 90 * i
        xdotool(xserver, "mousemove", "--window", window, px, py, "click", 1)
        assert program.wait_line(f"down {px} {py}", timeout=5) == f"down {px} {py}"
    with XDisplay(xserver) as display:
        display.request_close(window)
    assert program.wait_line("exit ", timeout=5) == "exit 0"
    assert program.exit_code() == 0
