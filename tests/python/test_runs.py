# tests/python/test_runs.py — several runs at once: Apps on two threads, and
# an App run from a callback of another. Each run ends when its own windows
# are closed, and the interpreter lock is shared by both UI threads.
import ctypes
import threading

import _orvalume as ov


def close_titled(ctl, title):
    """Closes the open windows titled `title` (of whichever thread)."""
    for hwnd in ctl.windows():
        buffer = ctypes.create_string_buffer(64)
        ctl.lib.wct_get_title(ctypes.c_void_p(hwnd), buffer, len(buffer))
        if buffer.value.decode() == title:
            ctl.lib.wct_close(hwnd)


def test_apps_on_two_threads_each_end_with_their_own_windows(ctl):
    results = {}

    def run_other():
        other = ov.App()
        other.set_title("other")
        # Closed first: this run ends while the main one still has its window.
        other.set_timeout(0.1, lambda: close_titled(ctl, "other"))
        results["other"] = other.run()

    thread = threading.Thread(target=run_other, daemon=True)
    app = ov.App()
    app.set_title("main")
    app.set_timeout(0.0, thread.start)
    app.set_timeout(0.4, lambda: close_titled(ctl, "main"))
    results["main"] = app.run()
    thread.join(5)
    assert not thread.is_alive(), "the other run did not end"
    assert results == {"main": 0, "other": 0}
    assert ctl.window_count() == 0


def test_an_app_run_from_a_callback_ends_with_its_window(ctl):
    events = []
    outer = ov.App()
    outer.set_title("outer")

    def run_inner():
        inner = ov.App()
        inner.set_title("inner")
        inner.set_timeout(0.1, lambda: close_titled(ctl, "inner"))
        events.append(("inner", inner.run()))
        outer.set_timeout(0.05, lambda: (events.append("outer goes on"), ctl.close_all()))

    outer.set_timeout(0.05, run_inner)
    events.append(("outer", outer.run()))
    assert events == [("inner", 0), "outer goes on", ("outer", 0)]
    assert ctl.window_count() == 0
