# tests/python/test_threads.py — App.post from many threads while the loop runs.
import threading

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
