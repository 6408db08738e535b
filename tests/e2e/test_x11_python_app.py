# tests/e2e/test_x11_python_app.py — a whole Orvalume program in Python
# (apps/two_windows.py) on a real X server: its windows, their pixels, the
# widgets' handlers fed by xdotool, and closing the windows ending App.run().
from pathlib import Path

import pytest

from .support import screenshot, xdotool
from .xhelpers import XDisplay

APP = Path(__file__).parent / "apps" / "two_windows.py"
# Dark theme: the root's background; the buttons at the root's padding (10, 10), 220 x 42.
ROOT_BG = (40, 44, 52)
MAIN_BUTTON = (0x3B, 0x82, 0xF6)
SECOND_BUTTON = (0xF0, 0x78, 0x46)


def geometry(display, window):
    out = dict(line.split("=") for line in xdotool(display, "getwindowgeometry", "--shell", window).split())
    return int(out["X"]), int(out["Y"]), int(out["WIDTH"]), int(out["HEIGHT"])


@pytest.fixture
def app(run_program, module_dir, xserver):
    import sys
    program = run_program([sys.executable, APP], extra_env={"PYTHONPATH": module_dir})
    program.wait_line("running", timeout=20)
    main = int(xdotool(xserver, "search", "--name", "^Orvalume E2E main$").split()[0])
    second = int(xdotool(xserver, "search", "--name", "^Orvalume E2E second$").split()[0])
    return program, main, second


def test_windows_pixels_input_and_close(app, xserver, tmp_path):
    program, main, second = app
    main_x, main_y, main_w, main_h = geometry(xserver, main)
    second_x, second_y, second_w, second_h = geometry(xserver, second)
    assert (main_w, main_h) == (480, 320)
    assert (second_w, second_h) == (360, 240)

    # Both start where the server puts windows (no window manager places
    # them here); put the second one beside the first.
    xdotool(xserver, "windowmove", second, 700, 500)
    second_x, second_y = 700, 500
    program.settle(0.3)  # a frame or two
    shot = screenshot(xserver)
    # Inside each button (left of its text, clear of the rounded corners), and
    # the root around it; the second window is painted on its own.
    for x, y, expected in [(15, 31, MAIN_BUTTON), (225, 45, MAIN_BUTTON), (232, 31, ROOT_BG), (15, 53, ROOT_BG),
                           (470, 310, ROOT_BG), (479, 319, ROOT_BG)]:
        assert shot.pixel(main_x + x, main_y + y) == expected, ("main", x, y)
    for x, y, expected in [(15, 31, SECOND_BUTTON), (350, 230, ROOT_BG)]:
        assert shot.pixel(second_x + x, second_y + y) == expected, ("second", x, y)

    # A click on the button: mouse-down handler with client coordinates, then the click.
    xdotool(xserver, "mousemove", "--window", main, 100, 30, "click", 1)
    program.wait_line("click")
    assert "down 100 30" in program.lines

    # The click focused the button: keys and typed text reach it.
    start = len(program.lines)
    xdotool(xserver, "type", "héllo")
    program.wait_line("char 111")
    chars = [int(l.split()[1]) for l in program.lines_from(start) if l.startswith("char ")]
    assert chars == [ord(c) for c in "héllo"]
    assert [l for l in program.lines_from(start) if l.startswith("key ")][:1] == ["key 72"]  # 'H'
    xdotool(xserver, "key", "ctrl+s")
    program.wait_line("shortcut Ctrl+S")

    # A file dropped on the button reaches its drop handler.
    dropped = tmp_path / "dropped file.txt"
    dropped.write_text("x")
    with XDisplay(xserver) as x:
        status, finished = x.xdnd_drop(main, main_x + 50, main_y + 20, dropped.as_uri() + "\r\n")
        assert (status, finished) == (True, True)
        assert program.wait_line("drop ") == f"drop {dropped}"

        # Closing the second window leaves the run going; closing the main one ends it with 0.
        x.request_close(second)
        program.settle(0.3)
        assert program.proc.poll() is None
        x.request_close(main)
    assert program.wait_line("exit ") == "exit 0"
    assert program.exit_code() == 0


WINDOW_PROPERTIES_APP = """
import sys
import _orvalume as ov
app = ov.App()
app.set_title("Orvalume E2E properties")
app.set_size(400, 300)
app.set_icon(sys.argv[1])
app.set_min_size(300, 200)
app.set_max_size(800, 600)
app.window(lambda: ov.Label("properties"))
app.set_timeout(0.0, lambda: print("running", flush=True))
sys.exit(app.run())
"""

FULLSCREEN_APP = """
import _orvalume as ov
app = ov.App()
app.set_title("Orvalume E2E fullscreen")
app.set_fullscreen(True)
app.window(lambda: ov.Label("fullscreen"))
app.set_timeout(0.0, lambda: print("running", flush=True))
app.run()
"""


def test_icon_size_limits_and_fullscreen_reach_the_window_manager(run_program, module_dir, xserver, tmp_path):
    import subprocess
    import sys
    icon = tmp_path / "icon.png"
    subprocess.run(["convert", "-size", "16x16", "xc:#FF8000", str(icon)], check=True, timeout=20)
    program = run_program([sys.executable, "-c", WINDOW_PROPERTIES_APP, icon], extra_env={"PYTHONPATH": module_dir})
    program.wait_line("running", timeout=20)
    window = int(xdotool(xserver, "search", "--name", "^Orvalume E2E properties$").split()[0])
    with XDisplay(xserver) as x:
        # Limits are outer sizes; the hints hold client sizes: minus the frame
        # this layer gives a resizable captioned window (8 each side, 31 on top).
        assert x.size_limits(window) == (284, 161, 784, 561)
        # The icon: width, height, then straight ARGB pixels.
        icon_property = x.property(window, "_NET_WM_ICON")
        assert icon_property[:2] == [16, 16]
        assert {v & 0xFFFFFFFF for v in icon_property[2:]} == {0xFFFF8000}
        assert len(icon_property) == 2 + 16 * 16
        assert x.property(window, "_NET_WM_NAME") == "Orvalume E2E properties".encode()
    program.stop()

    program = run_program([sys.executable, "-c", FULLSCREEN_APP], extra_env={"PYTHONPATH": module_dir})
    program.wait_line("running", timeout=20)
    window = int(xdotool(xserver, "search", "--name", "^Orvalume E2E fullscreen$").split()[0])
    with XDisplay(xserver) as x:
        states = [x.atom_name(a) for a in x.property(window, "_NET_WM_STATE")]
    assert states == ["_NET_WM_STATE_FULLSCREEN"]
    assert geometry(xserver, window) == (0, 0, 1280, 1024)


def test_windows_without_a_position_are_placed_by_the_window_manager(app, xserver):
    program, main, second = app
    with XDisplay(xserver) as x:
        assert [x.position_hint(w) for w in (main, second)] == [None, None]
    # Nothing moves them either: without a window manager they stay at the origin.
    assert [geometry(xserver, w)[:2] for w in (main, second)] == [(0, 0), (0, 0)]


def test_wheel_scrolls_clipboard_and_message_box_from_python(app, xserver, probe_path, run_program):
    program, main, second = app
    xdotool(xserver, "windowmove", second, 700, 500)  # out of the way
    sx, sy, sw, sh = map(int, program.wait_line("scroller ").split()[1:])
    program.wait_line("scroll 0 0")

    # The wheel over the scroll view: one notch towards the user scrolls 36 down,
    # one away scrolls back; Shift turns it sideways (the engine's choice).
    xdotool(xserver, "mousemove", "--window", main, sx + sw // 2, sy + sh // 2)
    xdotool(xserver, "click", 5)
    program.wait_line("scroll 0 36")
    xdotool(xserver, "click", 4)
    program.wait_for(lambda l: l == "scroll 0 0" and program.lines.count(l) == 2, what="the scroll back")
    xdotool(xserver, "keydown", "shift", "click", 5, "keyup", "shift")
    program.wait_line("scroll 36 0")

    # Clipboard text to and from another program.
    xdotool(xserver, "key", "ctrl+c")
    program.wait_line("copied")
    reader = run_program([probe_path, "--clipboard-get"])
    assert reader.wait_line("clipboard ") == "clipboard copied by orvalume ✓"
    owner = run_program([probe_path, "--clipboard-set", "from the probe é"])
    owner.wait_line("clipboard set")
    xdotool(xserver, "key", "ctrl+v")
    assert program.wait_line("pasted ") == "pasted from the probe é"

    # A message box: the frames go on behind it; closing it answers IDOK (1).
    xdotool(xserver, "key", "ctrl+m")
    box = xdotool(xserver, "search", "--sync", "--name", "^Orvalume box$").split()[0]
    xdotool(xserver, "mousemove", "--window", main, sx + sw // 2, sy + sh // 2, "click", 5)
    program.wait_line("scroll 36 36")  # its timer and wheel input still run while the box is open
    with XDisplay(xserver) as x:
        x.request_close(int(box))
    assert program.wait_line("box ") == "box 1"
