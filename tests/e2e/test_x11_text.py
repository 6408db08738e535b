# tests/e2e/test_x11_text.py — text in scripts the default font lacks, on a
# real X server: CJK typed into a TextBox and CJK in a message box come from
# a fallback font, each character in a cell of its own, not as the box the
# default font draws for a missing glyph (such boxes are narrower than a CJK
# character, and two of them look alike).
import sys

from .support import screenshot, xdotool
from .xhelpers import XDisplay

TEXT_BOX_APP = """
import _orvalume as ov
app = ov.App()
app.set_title("Orvalume E2E text")
app.set_size(520, 120)
made = {}

@app.window
def build():
    box = ov.TextBox("")
    box.set_size(480, 44)
    box.set_background("#FFFFFF")
    box.set_text_color("#000000")
    box.set_font_size(16)
    made["box"] = box

seen = {}

def report():
    box = made["box"]
    if seen.get("text") != box.text:
        seen["text"] = box.text
        print("text", repr(box.text), flush=True)

def started():
    box = made["box"]
    print("box", box.x, box.y, box.width, box.height, flush=True)
    app.set_interval(0.02, report)

app.set_timeout(0.0, started)
app.run()
"""

EM = 21  # 16 points at 96 dots per inch
CARET_STEP = 9  # the text box's fixed column width for 16 points


def geometry(display, window):
    out = dict(line.split("=") for line in xdotool(display, "getwindowgeometry", "--shell", window).split())
    return int(out["X"]), int(out["Y"]), int(out["WIDTH"]), int(out["HEIGHT"])


def inked(shot, x, y, background):
    return sum(abs(a - b) for a, b in zip(shot.pixel(x, y), background)) > 90


def ink_columns(shot, left, right, top, bottom, background, skip=()):
    return [x for x in range(left, right) if x not in skip and any(inked(shot, x, y, background) for y in range(top, bottom))]


def cell_mask(shot, left, top, bottom, background):
    return [inked(shot, x, y, background) for y in range(top, bottom) for x in range(left, left + EM)]


def overlap(a, b):
    both = sum(1 for p, q in zip(a, b) if p and q)
    either = sum(1 for p, q in zip(a, b) if p or q)
    return both / either if either else 1.0


def test_cjk_typed_into_a_text_box_is_drawn(run_program, module_dir, xserver):
    program = run_program([sys.executable, "-c", TEXT_BOX_APP], extra_env={"PYTHONPATH": module_dir})
    bx, by, bw, bh = map(int, program.wait_line("box ", timeout=20).split()[1:])
    window = int(xdotool(xserver, "search", "--name", "^Orvalume E2E text$").split()[0])
    wx, wy, _, _ = geometry(xserver, window)
    xdotool(xserver, "mousemove", "--window", window, bx + bw // 2, by + bh // 2, "click", 1)

    left = wx + bx + 12  # the text starts 12 pixels into the box
    top, bottom = wy + by + 10, wy + by + bh - 8
    white = (255, 255, 255)
    xdotool(xserver, "type", "Grüße ")
    program.wait_for(lambda l: l == "text 'Grüße '", what="the Latin part")
    program.settle(0.2)
    latin_right = max(ink_columns(screenshot(xserver), left, left + 200, top, bottom, white, {left + 6 * CARET_STEP}))

    xdotool(xserver, "type", "東京")
    program.wait_for(lambda l: l == "text 'Grüße 東京'", what="the CJK part")
    program.settle(0.2)
    shot = screenshot(xserver)
    cjk = ink_columns(shot, latin_right + 2, left + 300, top, bottom, white, {left + 8 * CARET_STEP})
    assert cjk, "no ink right of the Latin text"
    # Two CJK characters are about two ems wide; missing-glyph boxes far less.
    assert cjk[-1] - cjk[0] + 1 >= 1.6 * EM, (cjk[0], cjk[-1])
    first = cell_mask(shot, cjk[0], top, bottom, white)
    second = cell_mask(shot, cjk[0] + EM, top, bottom, white)
    assert any(first) and any(second)
    assert overlap(first, second) < 0.8


def test_cjk_in_a_message_box_is_drawn(run_program, probe_path, xserver):
    program = run_program([probe_path, "--message-box", 0, "Box scripts", "東京", "Probe behind", 300, 200])
    program.wait_line("ready 0")
    box = xdotool(xserver, "search", "--sync", "--name", "^Box scripts$").split()[0]
    program.settle(0.3)
    x, y, _, _ = geometry(xserver, box)
    shot = screenshot(xserver)
    background = (0x28, 0x2C, 0x34)
    em = 13  # the message box's text: 13 pixels per em, from (20, 20), baseline at 33
    top, bottom = y + 20, y + 38
    columns = ink_columns(shot, x + 20, x + 20 + 2 * em + 2, top, bottom, background)
    assert columns and columns[-1] - columns[0] + 1 >= 1.6 * em, columns
    cells = [[inked(shot, x + 20 + k * em + dx, yy, background) for yy in range(top, bottom) for dx in range(em)]
             for k in (0, 1)]
    assert any(cells[0]) and any(cells[1])
    assert overlap(cells[0], cells[1]) < 0.8
    with XDisplay(xserver) as display:
        display.request_close(int(box))
    assert program.wait_line("answer ") == "answer 1"
