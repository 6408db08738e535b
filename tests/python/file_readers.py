# tests/python/file_readers.py — run by test_hostile_files.py in a child
# interpreter: reads each file named on stdin with one of the engine's file
# readers and prints what came of it, one JSON line [name, result] per file.
#
# A file that blocks or never ends trips the watchdog, which ends the child
# with the tracebacks of its threads; the child's address space is capped, so
# a file that would take all memory fails here instead of on the machine.
import ctypes
import faulthandler
import json
import resource
import sys

import _orvalume as ov
from conftest import Control, wct

PROMPTLY = 10            # seconds one file may take
MEMORY = 4 << 30         # bytes of address space


def run_once(app, look):
    """Runs `app` until `look` (called from its first frame) has looked."""
    seen = []

    def look_and_close():
        seen.append(look())
        Control().close_all()

    app.set_timeout(0.0, look_and_close)
    app.run()
    return seen[0]


def read_image(path):
    image = ov.Image()
    image.set_size(0, 0)  # takes the picture's size when there is one
    image.set_source(path)
    return f"{image.width}x{image.height}" if image.width > 0 else "none"


def read_window_icon(path):
    app = ov.App()
    app.set_icon(path)

    def icon():
        width, height = ctypes.c_int(), ctypes.c_int()
        if not wct.wct_get_icon(wct.wct_window_at(0), ctypes.byref(width), ctypes.byref(height)):
            return "none"
        return f"{width.value}x{height.value}"

    return run_once(app, icon)


def read_tray_icon(path):
    app = ov.App()
    app.enable_tray(path)

    def tray():
        if wct.wct_tray_count() != 1:
            return "missing"
        return "stock" if wct.wct_tray_icon_is_stock(0) else "own"

    return run_once(app, tray)


def read_font(path):
    loaded = ov.load_font(path)
    if loaded:
        ov.unload_font(path)
    return str(loaded)


READERS = {"image": read_image, "window_icon": read_window_icon, "tray_icon": read_tray_icon,
           "font": read_font}


def main():
    resource.setrlimit(resource.RLIMIT_AS, (MEMORY, MEMORY))
    reader = READERS[sys.argv[1]]
    app = ov.App()
    run_once(app, lambda: None)  # from then on widgets have a current App
    for name, path in json.load(sys.stdin):
        faulthandler.dump_traceback_later(PROMPTLY, exit=True)
        result = reader(path)
        faulthandler.cancel_dump_traceback_later()
        print(json.dumps([name, result]), flush=True)


if __name__ == "__main__":
    main()
