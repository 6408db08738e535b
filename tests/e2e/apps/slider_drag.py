# tests/e2e/apps/slider_drag.py — one slider from 0 to 100 whose changes are
# printed ("value <v>"). The first change keeps the handler busy for a
# moment, as a heavy handler would, so the rest of a drag arrives while the
# program is not reading its input.
import time

import _orvalume as ov
from e2e_app import log, run

app = ov.App()
app.set_title("Orvalume E2E slider")
app.set_size(400, 120)
made = {}
changes = []


def changed(value):
    changes.append(value)
    log("value", round(value, 2))
    if len(changes) == 1:
        time.sleep(0.4)


@app.window
def build():
    made["slider"] = ov.Slider(0, 100, 0, on_change=changed)


def started():
    slider = made["slider"]
    log("slider", slider.x, slider.y, slider.width, slider.height)
    log("running")


run(app, started)
