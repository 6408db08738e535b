# tests/e2e/apps/scaled_picture.py — a window whose frames are costly: an
# 800 x 550 picture (the file given as the first argument) shown 801 x 551
# by an Image widget, and a timer that keeps every frame busy for 30 ms,
# longer than the 16 ms frame timer. The picture's mouse-down handler
# prints each press; the run ends when the window closes.
import sys
import time

import _orvalume as ov
from e2e_app import log, run

app = ov.App()
app.set_title("Orvalume E2E scaled picture")
app.set_size(840, 600)
made = {}


@app.window
def build():
    picture = ov.Image(sys.argv[1])
    picture.set_size(801, 551)
    picture.on_mouse_down(lambda x, y: log("down", x, y))
    made["picture"] = picture


def started():
    picture = made["picture"]
    log("picture", picture.x, picture.y, picture.width, picture.height)
    app.set_interval(0.0, lambda: time.sleep(0.03))  # runs once per frame
    log("running")


run(app, started)
