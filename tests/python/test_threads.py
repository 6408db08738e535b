# tests/python/test_threads.py — App.post from many threads while the loop
# runs; an App destroyed on another thread than the one it ran on.
import threading
import time

import pytest

import _orvalume as ov

THREADS, TASKS = 8, 10_000


def test_posts_from_eight_threads_run_once_each_in_order(ctl):
    app = ov.App()
    ran = []
    threads = [
        threading.Thread(target=lambda t=t: [app.post(lambda t=t, k=k: ran.append((t, k))) for k in range(TASKS)])
        for t in range(THREADS)
    ]

    def start():
        for thread in threads:
            thread.start()

    def check_done():
        if len(ran) >= THREADS * TASKS and not any(t.is_alive() for t in threads):
            ctl.close_all()

    app.set_timeout(0.0, start)
    app.set_interval(0.02, check_done)
    assert app.run() == 0
    for thread in threads:
        thread.join()
    assert len(ran) == THREADS * TASKS
    for t in range(THREADS):
        assert [k for (u, k) in ran if u == t] == list(range(TASKS))


def test_an_app_being_destroyed_on_another_thread_is_nobodys_current_app(ctl):
    app = ov.App()
    made = []
    app.window(lambda: made.append(ov.Label("in the window")))
    app.set_timeout(0.0, ctl.close_all)
    assert app.run() == 0  # the App is this thread's current App now
    label = made.pop()
    release = threading.Event()
    app.run_async(release.wait)  # holds the destruction up
    holder = [app]
    del app
    destroyer = threading.Thread(target=holder.clear)  # drops the last reference there
    destroyer.start()
    try:
        # The destroying thread lets go of the interpreter lock while it waits
        # for the task; from then on nothing made here may reach that App.
        deadline = time.monotonic() + 5.0
        while True:
            try:
                ov.Label("x")
            except RuntimeError as error:
                assert "build scope" in str(error)
                break
            assert time.monotonic() < deadline, "widgets still join an App that is being destroyed"
        with pytest.raises(RuntimeError, match=r"^animate\(\) must be called while the app is running\.$"):
            label.animate("x", 10.0)
    finally:
        release.set()
        destroyer.join()
