"""examples/demo.py — every widget class of the module in one window.

A line greets in several scripts (characters the default font lacks come
from fallback fonts). A button counts its clicks (through a StateInt), a
slider drives a progress bar, a checkbox and a radio group update a status
label, and an interval timer animates a box back and forth. Below them, tabs hold the text inputs, a
dropdown, a list and a tree report their choices, a table shows rows, a
canvas draws shapes, a scroll view scrolls its labels and an image shows a
picture the demo writes for itself. With an X display the window stays until it is
closed; without one (or without a display backend in the build) the demo runs
on the headless backend for a few seconds, clicks through its own controls,
saves the window as a PNG and prints its path.
"""
import ctypes
import os
import struct
import sys
import tempfile
import zlib

import _orvalume as ov


def display_reachable():
    if not os.environ.get("DISPLAY"):
        return False
    try:
        xlib = ctypes.CDLL("libX11.so.6")
    except OSError:
        return False
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = xlib.XOpenDisplay(None)
    if not display:
        return False
    xlib.XCloseDisplay(display)
    return True


def test_control():
    """The headless backend's control functions, exported by the module."""
    lib = ctypes.CDLL(ov.__file__)
    lib.wct_window_at.restype = ctypes.c_void_p
    lib.wct_window_at.argtypes = [ctypes.c_int]
    lib.wct_save_png.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
    lib.wct_close.argtypes = [ctypes.c_void_p]
    lib.wct_is_headless.restype = ctypes.c_int
    lib.wct_mouse_move.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
    lib.wct_mouse_button.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_int]
    return lib


def write_gradient_png(path, width=96, height=64):
    """A small RGB picture for the Image widget, written with the standard library."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    rows = b"".join(
        b"\0" + bytes(v for x in range(width) for v in (255 * x // width, 255 * y // height, 160))
        for y in range(height))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows)))
        f.write(chunk(b"IEND", b""))


def main():
    wct = test_control()
    if not display_reachable():
        wct.wct_use_headless()

    app = ov.App()
    app.set_title("Orvalume demo")
    app.set_size(1280, 960)
    picture = os.path.join(tempfile.gettempdir(), "orvalume_demo_picture.png")
    write_gradient_png(picture)
    clicks = ov.StateInt()
    bold = ov.StateBool()
    ui = {}

    def update_status(*_):
        # The Checkbox class reports its state only through on_change.
        flavour = next((r.text for r in ui["radios"] if r.checked), "none")
        ui["status"].set_text(f"{flavour}, {'bold' if bold.get() else 'plain'}")

    @app.window
    def build():
        ov.Label("Orvalume: every widget class")
        ov.Label("Grüße · Привет · Γειά σου · مرحبا · 東京 · ♔♕♖")
        with ov.Row() as top:
            top.set_size(900, 70)
            ui["button"] = ov.Button("Click me", on_click=lambda: clicks.set(clicks.get() + 1))
            ui["count"] = ov.Label("No clicks yet")
        with ov.Row() as middle:
            middle.set_size(900, 60)
            ui["bar"] = ov.ProgressBar(0.25)
            ui["slider"] = ov.Slider(0.0, 1.0, 0.25, on_change=lambda v: setattr(ui["bar"], "value", v))
        with ov.Grid(2) as options:
            options.set_size(900, 110)
            options.set_gap(8)
            ui["check"] = ov.Checkbox("Bold choice", on_change=bold.set)
            ui["status"] = ov.Label("")
            ui["radios"] = [ov.RadioButton(name, "flavour", name == "Vanilla", on_change=update_status)
                            for name in ("Vanilla", "Cocoa")]
        with ov.Absolute() as stage:
            stage.set_size(900, 100)
            stage.set_background("#20242C")
            ui["stage"] = stage
            with ov.Column() as box:
                box.set_size(120, 50)
                box.set_background((30, 144, 255))
                ui["box"] = box
        with ov.Row() as lists:
            lists.set_size(1240, 250)
            tabs = ov.Tabs()
            tabs.set_size(400, 250)
            with tabs.tab("Text"):
                ov.TextBox("Type here").set_size(360, 42)
                ov.PasswordBox("hunter2").set_size(360, 42)
            with tabs.tab("Notes"):
                ov.TextArea("Line one\nLine two").set_size(360, 130)
            ui["tabs"] = tabs
            with ov.Column() as choices:
                choices.set_size(300, 250)
                ui["dropdown"] = ov.Dropdown(["Red", "Green", "Blue"], 0,
                                             on_change=lambda i: ui["choice"].set_text(
                                                 f"Colour: {ui['dropdown'].selected_text}"))
                ui["dropdown"].set_size(260, 36)
                ui["choice"] = ov.Label("Colour: Red")
                ui["list"] = ov.ListView(["Apples", "Pears", "Plums"],
                                         on_select=lambda i: ui["choice"].set_text(f"List row {i}"))
                ui["list"].set_size(260, 100)
            ui["tree"] = ov.TreeView([("Projects", 0), ("Orvalume", 1), ("Docs", 2), ("Other", 0)],
                                     on_select=lambda i: ui["choice"].set_text(f"Tree row {i}"))
            ui["tree"].set_size(230, 250)
            ov.Table(["Name", "Size"], [["a.txt", "3 kB"], ["b.png", "12 kB"]]).set_size(260, 250)
        with ov.Row() as extras:
            extras.set_size(1240, 200)
            canvas = ov.Canvas()
            canvas.draw_rect(10, 10, 120, 70, color="#E0605080", radius=8)
            canvas.draw_circle(200, 60, 40, color=(80, 200, 120), filled=False, thickness=3)
            canvas.draw_line(10, 150, 300, 110, color=(255, 220, 0), thickness=2)
            canvas.draw_text(12, 165, "Canvas", color="#FFFFFF")
            with ov.ScrollView() as scroller:
                scroller.set_size(300, 200)
                ui["scroll_labels"] = [ov.Label(f"Scrolled line {i + 1}") for i in range(12)]
            ui["scroller"] = scroller
            ov.Image(picture)
        update_status()

    clicks.subscribe(lambda n: ui["count"].set_text(f"Clicked {n} time{'' if n == 1 else 's'}"))
    bold.subscribe(update_status)

    # The box glides between the ends of its stage, once a second.
    direction = {"right": True}

    def glide():
        stage, box = ui["stage"], ui["box"]
        end = stage.x + stage.width - box.width - 20 if direction["right"] else stage.x + 20
        box.animate("x", float(end), duration=0.9)
        direction["right"] = not direction["right"]

    def place_box():
        # The stage lays nothing out (Absolute): the box is placed by hand.
        ui["box"].set_position(ui["stage"].x + 20, ui["stage"].y + 25)
        # A scroll view lays nothing out either: its lines go one under another.
        scroller = ui["scroller"]
        for i, label in enumerate(ui["scroll_labels"]):
            label.set_position(scroller.x + 12, scroller.y + 12 + 32 * i)
        glide()

    app.set_timeout(0.02, place_box)
    app.set_interval(1.0, glide)

    path = os.path.join(tempfile.gettempdir(), "orvalume_demo.png")
    ran_headless = []

    def window():
        return wct.wct_window_at(0)

    def click(widget, dx=10):
        x, y = widget.x + dx, widget.y + widget.height // 2
        wct.wct_mouse_move(window(), x, y)
        wct.wct_mouse_button(window(), x, y, 0, 1)
        wct.wct_mouse_button(window(), x, y, 0, 0)

    def exercise():
        for _ in range(3):
            click(ui["button"])
        click(ui["check"], 5)
        click(ui["radios"][1], 5)
        ui["slider"].value = 0.8
        ui["dropdown"].selected_index = 2
        ui["list"].selected_index = 1
        ui["tabs"].active_index = 1
        ui["scroller"].scroll_by(60)

    def finish():
        wct.wct_save_png(window(), path.encode())
        wct.wct_close(window())

    def choose_ending():
        # Also headless when a display answered but no display backend is built in.
        if wct.wct_is_headless():
            ran_headless.append(True)
            app.set_timeout(0.5, exercise)
            app.set_timeout(2.5, finish)

    app.set_timeout(0.0, choose_ending)
    code = app.run()
    if ran_headless:
        print(path)
    return code


if __name__ == "__main__":
    sys.exit(main())
