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


def test_a_fast_slider_drag_ends_where_the_button_was_released(run_program, module_dir, xserver):
    program = run_program([sys.executable, APPS / "slider_drag.py"], extra_env={"PYTHONPATH": module_dir})
    x, y, w, h = map(int, program.wait_line("slider ", timeout=20).split()[1:])
    program.wait_line("running")
    window = int(xdotool(xserver, "search", "--name", "^Orvalume E2E slider$").split()[0])
    track = w - 20  # the value follows the pointer from x + 10 to x + 10 + track
    mid = y + h // 2
    xdotool(xserver, "mousemove", "--window", window, x + 10 + track // 10, mid)
    # Press, drag to the middle, release, and go on moving to the far right
    # end, all while the program is busy with the first change.
    steps = [x + 10 + track * i // 20 for i in range(3, 11)]
    args = ["mousedown", 1]
    for sx in steps:
        args += ["mousemove", "--window", window, sx, mid]
    args += ["mouseup", 1]
    for sx in (x + 10 + track * 3 // 4, x + w - 2):
        args += ["mousemove", "--window", window, sx, mid]
    xdotool(xserver, *args)
    program.wait_line("value ")
    program.settle(1.0)
    values = [float(l.split()[1]) for l in program.lines if l.startswith("value ")]
    assert values[-1] == 50.0, values
    with XDisplay(xserver) as display:
        display.request_close(window)
    assert program.wait_line("exit ") == "exit 0"
