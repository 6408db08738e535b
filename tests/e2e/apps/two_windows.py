# tests/e2e/apps/two_windows.py — a small Orvalume program for the
# end-to-end tests: two windows with a coloured button each; the handlers
# print what they receive, one line each, to standard output.
import sys

import _orvalume as ov


def log(*parts):
    print(*parts, flush=True)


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


def build_second():
    other = ov.Button("Other", on_click=lambda: log("click second"))
    other.set_background("#f07846")


app.add_window(build_second, "Orvalume E2E second", 360, 240)
app.on_shortcut("Ctrl+S", lambda: log("shortcut Ctrl+S"))
app.set_timeout(0.0, lambda: log("running"))
code = app.run()
log("exit", code)
sys.exit(code)
