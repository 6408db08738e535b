# tests/e2e/test_x11_tray.py — the tray icon on X11: docked into a system
# tray (a minimal one from xhelpers.py), painted, clicked; a right click
# opens the popup menu whose "Exit" ends App.run() with 0.
import sys
import time
from pathlib import Path

from .support import screenshot, xdotool
from .xhelpers import FakeTray

APP = Path(__file__).parent / "apps" / "tray_app.py"
STOCK_ICON_BLUE = (0x3B, 0x82, 0xF6)


def test_tray_icon_clicks_and_exit_menu(run_program, module_dir, xserver):
    tray_x, tray_y = 1200, 0
    with FakeTray(xserver, tray_x, tray_y) as tray:
        program = run_program([sys.executable, APP], extra_env={"PYTHONPATH": module_dir})
        icon = tray.wait_for_dock()
        assert icon is not None, program.lines
        program.wait_line("running", timeout=20)
        time.sleep(0.3)  # the icon paints on its first expose
        centre = (tray_x + FakeTray.SIZE // 2, tray_y + FakeTray.SIZE // 2)
        assert screenshot(xserver).pixel(*centre) == STOCK_ICON_BLUE

        xdotool(xserver, "mousemove", *centre, "click", 1)
        program.wait_line("tray click")
        xdotool(xserver, "click", 1)
        program.wait_for(lambda l: l == "tray click" and program.lines.count(l) == 2, what="a second click")

        # Right click: the menu opens at the pointer; its one item is "Exit".
        xdotool(xserver, "click", 3)
        menu = None
        deadline = time.monotonic() + 10
        while menu is None and time.monotonic() < deadline:
            try:
                menu = xdotool(xserver, "search", "--onlyvisible", "--classname", "orvalume-menu").split()[0]
            except AssertionError:
                time.sleep(0.05)
        assert menu is not None, "no popup menu appeared"
        out = dict(l.split("=") for l in xdotool(xserver, "getwindowgeometry", "--shell", menu).split())
        xdotool(xserver, "mousemove", int(out["X"]) + 20, int(out["Y"]) + 12, "click", 1)
        assert program.wait_line("exit ") == "exit 0"
        assert program.exit_code() == 0
        assert program.lines.count("tray click") == 2
