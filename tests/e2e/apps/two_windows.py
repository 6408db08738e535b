# tests/e2e/apps/two_windows.py — a small Orvalume program for the
# end-to-end tests: two windows with a coloured button each; the handlers
# print what they receive, one line each, to standard output.
import _orvalume as ov
from e2e_app import log, run

made = {}
app = ov.App()
app.set_title("Orvalume E2E main")
app.set_size(480, 320)


@app.window
def build():
    button = ov.Button("Press", on_click=lambda: log("click"))
    button.set_background("#3b82f6")
    button.set_focusable(True)
    button.on_mouse_down(lambda x, y: log("down", x, y))
    button.on_key_down(lambda vk: log("key", vk))
    button.on_char(lambda ch: log("char", ch))
    button.on_drop_files(lambda paths: log("drop", *paths))
    ov.Label("below the button")
    scroller = ov.ScrollView()
    scroller.set_size(300, 100)
    with scroller:
        with ov.Column() as column:
            column.set_size(600, 600)
            for i in range(12):
                ov.Label(f"row {i}")
    made["scroller"] = scroller


def build_second():
    other = ov.Button("Other", on_click=lambda: log("click second"))
    other.set_background("#f07846")


app.add_window(build_second, "Orvalume E2E second", 360, 240)
app.on_shortcut("Ctrl+S", lambda: log("shortcut Ctrl+S"))


def copy():
    ov.clipboard_set_text("copied by orvalume ✓")
    log("copied")


app.on_shortcut("Ctrl+C", copy)
app.on_shortcut("Ctrl+V", lambda: log("pasted", ov.clipboard_get_text()))
app.on_shortcut("Ctrl+M", lambda: log("box", ov.message_box("Hello ✓", "Orvalume box")))

seen = {}


def report_scroll():
    scroller = made["scroller"]
    now = (scroller.scroll_x, scroller.scroll_y)
    if seen.get("scroll") != now:
        seen["scroll"] = now
        log("scroll", *now)


def started():
    scroller = made["scroller"]
    log("scroller", scroller.x, scroller.y, scroller.width, scroller.height)
    app.set_interval(0.02, report_scroll)
    log("running")


run(app, started)
