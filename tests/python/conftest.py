# tests/python/conftest.py — the installed module, the headless backend and the
# test-control functions that the module exports as plain C symbols.
import ctypes
import gc

import pytest

import _orvalume as ov

HWND = ctypes.c_void_p


def _load_control():
    lib = ctypes.CDLL(ov.__file__)
    lib.wct_window_at.restype = HWND
    lib.wct_window_at.argtypes = [ctypes.c_int]
    for name in ("wct_close", "wct_is_visible"):
        getattr(lib, name).argtypes = [HWND]
    lib.wct_get_pixel.restype = ctypes.c_uint32
    lib.wct_get_pixel.argtypes = [HWND, ctypes.c_int, ctypes.c_int]
    lib.wct_mouse_move.argtypes = [HWND, ctypes.c_int, ctypes.c_int]
    lib.wct_mouse_button.argtypes = [HWND, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_int]
    lib.wct_char.argtypes = [HWND, ctypes.c_uint]
    lib.wct_key.argtypes = [HWND, ctypes.c_int, ctypes.c_int]
    lib.wct_resize.argtypes = [HWND, ctypes.c_int, ctypes.c_int]
    lib.wct_save_png.argtypes = [HWND, ctypes.c_char_p]
    lib.wct_get_icon.argtypes = [HWND, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
    lib.wct_drop_files_utf16.argtypes = [HWND, ctypes.c_int, ctypes.c_int,
                                         ctypes.POINTER(ctypes.POINTER(ctypes.c_uint16)), ctypes.c_int]
    return lib


wct = _load_control()
# Before any window exists: every run of this session is headless.
wct.wct_use_headless()


class Control:
    """Drives the windows of a headless run from inside its callbacks."""

    lib = wct

    def windows(self):
        return [wct.wct_window_at(i) for i in range(wct.wct_window_count())]

    def window_count(self):
        return wct.wct_window_count()

    def close_all(self):
        for hwnd in self.windows():
            wct.wct_close(hwnd)

    def click(self, x, y, window=0):
        hwnd = self.windows()[window]
        wct.wct_mouse_move(hwnd, x, y)
        wct.wct_mouse_button(hwnd, x, y, 0, 1)
        wct.wct_mouse_button(hwnd, x, y, 0, 0)

    def pixel(self, x, y, window=0):
        return wct.wct_get_pixel(self.windows()[window], x, y)

    def drop_utf16(self, x, y, names, window=0):
        """Drops files given as lists of raw UTF-16 units (0-terminated here)."""
        arrays = [(ctypes.c_uint16 * (len(units) + 1))(*units, 0) for units in names]
        pointers = (ctypes.POINTER(ctypes.c_uint16) * len(arrays))(
            *[ctypes.cast(a, ctypes.POINTER(ctypes.c_uint16)) for a in arrays])
        wct.wct_drop_files_utf16(self.windows()[window], x, y, pointers, len(arrays))


@pytest.fixture
def ctl():
    yield Control()
    wct.wct_reset()


def center(widget):
    return widget.x + widget.width // 2, widget.y + widget.height // 2


@pytest.fixture
def run_then_close():
    """Runs `app`: each step (a callable) runs in a timer of its own, `delay`
    seconds after the previous one (input injected by a step is handled before
    the next step), then every window is closed; returns App.run's result."""

    def run(app, *steps, delay=0.05):
        control = Control()
        pending = list(steps) + [control.close_all]

        def next_step():
            step = pending.pop(0)
            if pending:
                app.set_timeout(delay, next_step)
            step()

        app.set_timeout(delay, next_step)
        return app.run()

    yield run
    gc.collect()


@pytest.fixture
def app_after_run(run_then_close):
    """An App that has run once: its thread has a current App from then on."""
    app = ov.App()
    assert run_then_close(app, delay=0.0) == 0
    yield app
