# tests/python/test_cycles.py — reference cycles that run through the engine
# (App, widgets, timers, posted tasks, state values, shortcuts, the tray,
# background tasks) are found and freed by Python's cycle collector, and the
# collector leaves alone what a live App still uses.
import gc
import threading
import weakref

import pytest

import _orvalume as ov
from conftest import center


def handler_to_its_widget_and_the_app(app, keep):
    @app.window
    def build():
        button = ov.Button("b")
        button.on_hover(lambda hovered: (button.set_text("seen"), app.set_title("hovered")))
        keep["widget"] = weakref.ref(button)


def constructor_callback_to_its_widget_and_the_app(app, keep):
    @app.window
    def build():
        slider = ov.Slider(on_change=lambda value: (slider.set_text("moved"), app.set_title("moved")))
        keep["widget"] = weakref.ref(slider)


def handler_inside_a_page_to_the_tabs_and_the_app(app, keep):
    @app.window
    def build():
        tabs = ov.Tabs()
        page = tabs.tab("page")
        with page:
            ov.Label("in the page").on_hover(lambda hovered: (page.set_text("x"), tabs.set_text("x"), app))
        keep["widget"] = weakref.ref(page)


def timer_callback_to_the_app(app, keep):
    app.set_interval(100.0, lambda: app.set_title("tick"))


def posted_task_to_the_app(app, keep):
    app.post(lambda: app.set_title("posted"))


def state_subscriber_to_the_app(app, keep):
    state = ov.StateInt()
    state.subscribe(lambda value: app.set_title(str(value)))
    app.set_interval(100.0, lambda: state.set(1))
    keep["state"] = weakref.ref(state)


def state_subscriber_to_a_widget(app, keep):
    state = ov.StateString()

    @app.window
    def build():
        label = ov.Label("l")
        state.subscribe(label.set_text)
        label.on_hover(lambda hovered: state.set("hovered"))
        keep["widget"] = weakref.ref(label)

    keep["state"] = weakref.ref(state)


def shortcut_to_the_app(app, keep):
    app.on_shortcut("Ctrl+S", lambda: app.set_title("saved"))


def tray_click_to_the_app(app, keep):
    app.enable_tray("missing-icon.png", on_click=lambda: app.set_title("clicked"))


def build_function_to_the_app(app, keep):
    app.add_window(lambda: app.set_title("built"), "second")


def completion_of_a_failing_task_to_the_app(app, keep):
    def fail():
        raise RuntimeError("the task fails")
    app.run_async(fail, on_done=lambda: app.set_title("never"))


def pending_completion_to_the_app(app, keep):
    # The task has run, its completion waits in the posted tasks.
    ran = threading.Event()
    app.run_async(ran.set, on_done=lambda: app.set_title("done"))
    assert ran.wait(5.0)


def running_task_to_the_app(app, keep):
    app.run_async(lambda: app.set_title("from the task"))


CYCLES = [handler_to_its_widget_and_the_app, constructor_callback_to_its_widget_and_the_app,
          handler_inside_a_page_to_the_tabs_and_the_app, timer_callback_to_the_app, posted_task_to_the_app,
          state_subscriber_to_the_app, state_subscriber_to_a_widget, shortcut_to_the_app, tray_click_to_the_app,
          build_function_to_the_app, completion_of_a_failing_task_to_the_app, pending_completion_to_the_app,
          running_task_to_the_app]


@pytest.mark.parametrize("make_cycle", CYCLES, ids=[c.__name__ for c in CYCLES])
def test_a_cycle_through_the_engine_is_collected(make_cycle, run_then_close, monkeypatch):
    monkeypatch.setattr(threading, "excepthook", lambda args: None)  # a failing task's report
    keep = {}

    def make_app():
        app = ov.App()
        make_cycle(app, keep)
        run_then_close(app)
        keep["app"] = weakref.ref(app)

    make_app()
    gc.collect()
    assert {name: ref() for name, ref in keep.items()} == dict.fromkeys(keep)


def test_the_collector_leaves_alone_what_is_still_reachable(run_then_close, ctl):
    events = []
    made = {}

    def make_app():
        app = ov.App()

        @app.window
        def build():
            button = ov.Button("b", on_click=lambda: events.append((button.text, app.set_title("clicked"))))
            made["button"] = weakref.ref(button)
            # Kept by the test after the App is dropped: its handler keeps the App.
            slider = ov.Slider(on_change=lambda value: events.append((slider.text, value, app.set_title("moved"))))
            made["slider"] = slider

        def collect_then_click():
            gc.collect()
            ctl.click(*center(made["button"]()))

        run_then_close(app, collect_then_click)
        return weakref.ref(app)

    app_ref = make_app()
    assert events == [("b", None)]  # the live App's handler survived the collection
    gc.collect()
    assert app_ref() is not None  # reachable through the slider's handler alone
    made["slider"].value = 0.5
    assert events[-1] == ("", 0.5, None)
    del made["slider"]
    gc.collect()
    assert app_ref() is None
