# tests/e2e/test_x11_probe.py — the X11 backend under a real X server, seen
# through a plain Win32 program (examples/message_probe.cpp) that prints
# every input message its window procedure receives. xdotool plays the
# user; the window manager's part (close requests) and an XDND drag source
# come from xhelpers.py.
import shutil
import subprocess

import pytest

from .support import screenshot, xdotool
from .xhelpers import XDisplay


@pytest.fixture
def probe(run_program, probe_path, xserver):
    """Starts the probe with windows given as (title, width, height)."""

    def start(*windows):
        argv = [probe_path]
        for title, width, height in windows:
            argv += [title, width, height]
        program = run_program(argv)
        for index in range(len(windows)):
            program.wait_line(f"ready {index} ")
        ids = [int(xdotool(xserver, "search", "--name", f"^{title}$").split()[0]) for title, _, _ in windows]
        return program, ids

    return start


def geometry(display, window):
    out = dict(line.split("=") for line in xdotool(display, "getwindowgeometry", "--shell", window).split())
    return int(out["X"]), int(out["Y"]), int(out["WIDTH"]), int(out["HEIGHT"])


def test_two_windows_open_with_their_titles_and_sizes_and_close_on_request(probe, xserver):
    program, (one, two) = probe(("Probe Ünïcode ✓", 320, 200), ("Probe two", 250, 150))
    # The probe asks for outer positions (40, 40) and (490, 40); the client
    # areas lie inside this layer's frame of 8 pixels, 31 at the top.
    assert geometry(xserver, one) == (48, 71, 320, 200)
    assert geometry(xserver, two) == (498, 71, 250, 150)
    with XDisplay(xserver) as x:
        assert [x.position_hint(w) for w in (one, two)] == [(48, 71), (498, 71)]
    with XDisplay(xserver) as x:
        x.request_close(one)
        program.wait_line("close 0")
        assert program.proc.poll() is None  # one window left: the loop goes on
        x.request_close(two)
    program.wait_line("close 1")
    assert program.exit_code() == 0


def test_painted_pixels_reach_the_screen(probe, xserver):
    program, (window,) = probe(("Probe paint", 300, 200))
    left, top, _, _ = geometry(xserver, window)
    shot = screenshot(xserver)
    # The client area: frame background everywhere but the block at (20, 30) - (120, 80).
    for x, y, expected in [(0, 0, (24, 24, 28)), (299, 199, (24, 24, 28)), (19, 30, (24, 24, 28)),
                           (20, 30, (200, 40, 60)), (119, 79, (200, 40, 60)), (120, 79, (24, 24, 28)),
                           (119, 80, (24, 24, 28)), (70, 50, (200, 40, 60))]:
        assert shot.pixel(left + x, top + y) == expected, (x, y)
    # After a resize the new area is painted too.
    xdotool(xserver, "windowsize", window, 400, 260)
    program.wait_line("size 0 0 400 260")
    program.settle(0.3)
    assert screenshot(xserver).pixel(left + 390, top + 250) == (24, 24, 28)


def test_pointer_buttons_and_wheel(probe, xserver):
    program, (window,) = probe(("Probe pointer", 300, 200))
    start = len(program.lines)
    xdotool(xserver, "mousemove", "--window", window, 40, 50)
    program.wait_line("move 0 40 50")
    xdotool(xserver, "click", 1)
    program.wait_line("button 0 WM_LBUTTONUP")
    xdotool(xserver, "mousedown", 1, "mousemove", "--window", window, 60, 70, "mouseup", 1)
    program.wait_line("button 0 WM_LBUTTONUP 60 70")
    xdotool(xserver, "click", 3, "click", 4, "click", 5, "click", 6, "click", 7)
    xdotool(xserver, "keydown", "shift", "click", 4, "keyup", "shift")
    program.wait_line("wheel 0 v 120 60 70 4")
    lines = [l for l in program.lines_from(start) if not l.startswith("move")]
    assert lines == [
        "button 0 WM_LBUTTONDOWN 40 50 1",
        "button 0 WM_LBUTTONUP 40 50 0",
        "button 0 WM_LBUTTONDOWN 40 50 1",
        "button 0 WM_LBUTTONUP 60 70 0",
        "button 0 WM_RBUTTONDOWN 60 70 2",
        "button 0 WM_RBUTTONUP 60 70 0",
        "wheel 0 v 120 60 70 0",   # up: away from the user
        "wheel 0 v -120 60 70 0",
        "wheel 0 h -120 60 70 0",  # tilt left
        "wheel 0 h 120 60 70 0",
        "key 0 WM_KEYDOWN 16 0 1 0",
        "wheel 0 v 120 60 70 4",   # Shift+wheel stays vertical, with MK_SHIFT
        "key 0 WM_KEYUP 16 0 0 0",
    ]
    # A move with the left button held carries MK_LBUTTON.
    assert "move 0 60 70 1" in program.lines


def test_keys_by_virtual_key_code_and_typed_text(probe, xserver):
    program, (window,) = probe(("Probe keys", 300, 200))
    xdotool(xserver, "mousemove", "--window", window, 10, 10)
    program.wait_line("move 0")
    keys = {"a": 0x41, "z": 0x5A, "0": 0x30, "9": 0x39, "F1": 0x70, "F12": 0x7B, "F24": 0x87, "Left": 0x25,
            "Up": 0x26, "Right": 0x27, "Down": 0x28, "Home": 0x24, "End": 0x23, "Prior": 0x21, "Next": 0x22,
            "Insert": 0x2D, "Delete": 0x2E, "BackSpace": 0x08, "Tab": 0x09, "Return": 0x0D, "KP_Enter": 0x0D,
            "Escape": 0x1B, "space": 0x20, "semicolon": 0xBA, "minus": 0xBD, "slash": 0xBF, "bracketleft": 0xDB}
    for name, vk in keys.items():
        start = len(program.lines)
        xdotool(xserver, "key", name)
        program.wait_line("key 0 WM_KEYUP")
        got = [l for l in program.lines_from(start) if l.startswith("key 0 WM_KEYDOWN")]
        assert got == [f"key 0 WM_KEYDOWN {vk} 0 0 0"], name
    # Characters: Enter, Backspace, Tab and Esc as on Windows; none for Delete or arrows.
    chars = [int(l.split()[3]) for l in program.lines if l.startswith("char 0 WM_CHAR")]
    assert chars == [ord("a"), ord("z"), ord("0"), ord("9"), 8, 9, 13, 13, 27, 32, ord(";"), ord("-"),
                     ord("/"), ord("[")]

    start = len(program.lines)
    xdotool(xserver, "type", "héllo 😀")
    program.wait_for(lambda l: l == "char 0 WM_CHAR 56832", what="the second surrogate")
    typed = [int(l.split()[3]) for l in program.lines_from(start) if l.startswith("char 0 WM_CHAR")]
    assert typed == [ord(c) for c in "héllo "] + [0xD83D, 0xDE00]

    # Modifiers: GetKeyState as of each message; Alt without Ctrl and F10 are system keys.
    start = len(program.lines)
    xdotool(xserver, "key", "ctrl+shift+s", "alt+x", "F10", "shift+Tab", "ctrl+alt+d")
    program.wait_for(lambda l: l == "key 0 WM_KEYUP 68 0 0 0" or l.startswith("key 0 WM_KEYUP 68"),
                     what="the release of D")
    got = [l for l in program.lines_from(start) if l.startswith(("key 0 WM_KEYDOWN", "key 0 WM_SYSKEYDOWN"))]
    assert got == [
        "key 0 WM_KEYDOWN 17 1 0 0", "key 0 WM_KEYDOWN 16 1 1 0", "key 0 WM_KEYDOWN 83 1 1 0",
        "key 0 WM_SYSKEYDOWN 18 0 0 1", "key 0 WM_SYSKEYDOWN 88 0 0 1",
        "key 0 WM_SYSKEYDOWN 121 0 0 0",
        "key 0 WM_KEYDOWN 16 0 1 0", "key 0 WM_KEYDOWN 9 0 1 0",
        "key 0 WM_KEYDOWN 17 1 0 0", "key 0 WM_KEYDOWN 18 1 0 1", "key 0 WM_KEYDOWN 68 1 0 1",
    ]
    assert "char 0 WM_SYSCHAR 120" in program.lines  # Alt+x types a system character
    assert "char 0 WM_CHAR 9" in program.lines_from(start)  # Shift+Tab still types a tab


def test_minimise_and_restore_report_sizes(probe, xserver):
    program, (window,) = probe(("Probe minimise", 300, 200))
    # No window manager runs here: unmapping the window as one would on iconify.
    xdotool(xserver, "windowunmap", window)
    program.wait_line("size 0 1 0 0")
    xdotool(xserver, "windowmap", window)
    program.wait_for(lambda l: l == "size 0 0 300 200" and program.lines.count(l) == 2, what="the restored size")
    restored = [l for l in program.lines if l.startswith("size 0")]
    assert restored[-2:] == ["size 0 1 0 0", "size 0 0 300 200"]


def test_files_dropped_with_xdnd(probe, xserver, tmp_path):
    program, (window,) = probe(("Probe drop", 300, 200))
    left, top, _, _ = geometry(xserver, window)
    with XDisplay(xserver) as x:
        assert x.window_is_xdnd_aware(window) == 5
        uris = "file:///tmp/caf%C3%A9%20au%20lait.txt\r\nhttp://example.org/x\r\nfile:///tmp/b\r\n"
        status, finished = x.xdnd_drop(window, left + 30, top + 40, uris)
    assert (status, finished) == (True, True)
    assert program.wait_line("drop 0") == "drop 0 30 40 /tmp/café au lait.txt /tmp/b"


def test_clipboard_text_between_processes(run_program, probe_path):
    owner = run_program([probe_path, "--clipboard-set", "héllo ✓ clipboard"])
    owner.wait_line("clipboard set")
    reader = run_program([probe_path, "--clipboard-get"])
    assert reader.wait_line("clipboard ") == "clipboard héllo ✓ clipboard"
    assert reader.exit_code() == 0


def test_idle_loop_sleeps_and_wakes_for_a_message_from_another_thread(run_program, probe_path, xserver):
    # No timer runs: the loop sleeps in poll() until the other thread's post
    # writes to its wake pipe, a second later.
    program = run_program([probe_path, "--post-later", "Probe idle", 200, 100])
    line = program.wait_line("posted ")
    waits = int(line.split()[1])
    assert waits < 20, f"the idle loop woke {waits} times in a second"


def test_clipboard_reads_a_large_text_sent_incrementally(run_program, probe_path, xserver):
    import threading
    from .xhelpers import serve_clipboard_incrementally
    text = "".join(f"line {i:05d} héllo ✓\n" for i in range(3000))  # about 66 kB, in 4 kB chunks
    ready, outcome = threading.Event(), {}
    server = threading.Thread(target=lambda: outcome.setdefault(
        "done", serve_clipboard_incrementally(xserver, text, 4096, ready)))
    server.start()
    assert ready.wait(10)
    reader = run_program([probe_path, "--clipboard-get"])
    assert reader.exit_code(20) == 0
    server.join(20)
    assert outcome.get("done") is True
    # The probe prints "clipboard <text>\n"; the text's own line ends split it.
    assert "\n".join(reader.lines_from(0)) == "clipboard " + text


def test_a_window_without_sizing_border_pins_its_size(run_program, probe_path, xserver):
    program = run_program([probe_path, "--fixed", "Probe fixed", 260, 180])
    program.wait_line("ready 0")
    window = int(xdotool(xserver, "search", "--name", "^Probe fixed$").split()[0])
    with XDisplay(xserver) as x:
        assert x.size_limits(window) == (260, 180, 260, 180)


def test_message_boxes_answer_by_button_key_and_close_while_the_windows_live_on(run_program, probe_path, xserver):
    def open_box(box_type, caption):
        program = run_program([probe_path, "--message-box", box_type, caption, "First line\nSecond line ✓",
                               "Probe behind", 300, 200])
        program.wait_line("ready 0")
        box = xdotool(xserver, "search", "--sync", "--name", f"^{caption}$").split()[0]
        return program, box, geometry(xserver, box)

    def click_button(box_geometry, index_from_right):
        x, y, w, h = box_geometry
        right = x + w - 20 - index_from_right * (88 + 10)
        xdotool(xserver, "mousemove", right - 44, y + h - 20 - 14, "click", 1)

    # OK: the close request answers IDOK; the window behind keeps getting input meanwhile.
    program, box, _ = open_box(0, "Box OK")
    behind = xdotool(xserver, "search", "--name", "^Probe behind$").split()[0]
    xdotool(xserver, "mousemove", "--window", behind, 15, 25)
    program.wait_line("move 0 15 25")
    with XDisplay(xserver) as x:
        x.request_close(int(box))
    assert program.wait_line("answer ") == "answer 1"

    # OK and Cancel: the Cancel button.
    program, box, where = open_box(1, "Box OK Cancel")
    click_button(where, 0)
    assert program.wait_line("answer ") == "answer 2"

    # Yes and No: closing does nothing; Yes answers IDYES.
    program, box, where = open_box(4, "Box Yes No")
    with XDisplay(xserver) as x:
        x.request_close(int(box))
    program.settle(0.3)
    assert not any(l.startswith("answer") for l in program.lines)
    click_button(where, 1)
    assert program.wait_line("answer ") == "answer 6"


def test_a_modifier_released_elsewhere_is_not_held_on_return(probe, xserver):
    program, (window,) = probe(("Probe focus", 300, 200))
    xdotool(xserver, "mousemove", "--window", window, 30, 30)
    program.wait_line("move 0 30 30")
    xdotool(xserver, "keydown", "ctrl")
    program.wait_line("key 0 WM_KEYDOWN 17 1")
    # The keyboard follows the pointer here: Ctrl is let go over the root window.
    xdotool(xserver, "mousemove", 1270, 1010, "keyup", "ctrl", "mousemove", "--window", window, 40, 40)
    program.wait_line("move 0 40 40")
    start = len(program.lines)
    xdotool(xserver, "key", "a")
    program.wait_line("key 0 WM_KEYUP 65")
    assert [l for l in program.lines_from(start) if l.startswith("key 0 WM_KEYDOWN")] == ["key 0 WM_KEYDOWN 65 0 0 0"]
    assert "key 0 WM_KEYUP 17 0 0 0" in program.lines


def test_composed_characters_arrive_through_the_input_method(probe, xserver):
    program, (window,) = probe(("Probe compose", 300, 200))
    xdotool(xserver, "mousemove", "--window", window, 10, 10)
    program.wait_line("move 0")
    start = len(program.lines)
    xdotool(xserver, "key", "dead_acute", "e", "dead_diaeresis", "u")
    program.wait_line("char 0 WM_CHAR 252")
    assert [l for l in program.lines_from(start) if l.startswith("char")] == ["char 0 WM_CHAR 233",
                                                                               "char 0 WM_CHAR 252"]


@pytest.fixture
def keyboard_layout(xserver):
    """Switches the X server's keyboard layout; back to "us" at the end."""
    if shutil.which("setxkbmap") is None:
        pytest.skip("setxkbmap is not installed")

    def switch(name):
        subprocess.run(["setxkbmap", "-display", xserver, name], check=True, timeout=20, capture_output=True)

    yield switch
    switch("us")


def test_keys_of_every_layout_have_virtual_key_codes(probe, xserver, keyboard_layout):
    program, (window,) = probe(("Probe layouts", 300, 200))
    xdotool(xserver, "mousemove", "--window", window, 10, 10)
    program.wait_line("move 0")

    def typed(*keys):
        """The key-downs and characters of the keys, up to an Escape that ends them."""
        start = len(program.lines)
        xdotool(xserver, "key", *keys, "Escape")
        program.wait_line("key 0 WM_KEYUP 27")
        return [l for l in program.lines_from(start)
                if l.startswith(("key 0 WM_KEYDOWN", "key 0 WM_SYSKEYDOWN", "char 0"))][:-2]

    # Cyrillic letters take the codes of the US keys at their places; Ctrl
    # with one is Ctrl with that letter, and Ctrl+Alt types nothing.
    keyboard_layout("ru")
    assert typed("Cyrillic_ef", "ctrl+Cyrillic_ef", "ctrl+alt+Cyrillic_ef", "Cyrillic_ha") == [
        "key 0 WM_KEYDOWN 65 0 0 0", "char 0 WM_CHAR 1092",
        "key 0 WM_KEYDOWN 17 1 0 0", "key 0 WM_KEYDOWN 65 1 0 0", "char 0 WM_CHAR 1",
        "key 0 WM_KEYDOWN 17 1 0 0", "key 0 WM_KEYDOWN 18 1 0 1", "key 0 WM_KEYDOWN 65 1 0 1",
        "key 0 WM_KEYDOWN 219 0 0 0", "char 0 WM_CHAR 1093",
    ]
    # German umlauts and sharp s get the OEM codes of their places; a dead
    # key and the key it accents both arrive as keys, then the composed character.
    keyboard_layout("de")
    assert typed("odiaeresis", "ssharp", "dead_acute", "e", "y") == [
        "key 0 WM_KEYDOWN 186 0 0 0", "char 0 WM_CHAR 246",
        "key 0 WM_KEYDOWN 189 0 0 0", "char 0 WM_CHAR 223",
        "key 0 WM_KEYDOWN 187 0 0 0", "key 0 WM_KEYDOWN 69 0 0 0", "char 0 WM_CHAR 233",
        "key 0 WM_KEYDOWN 89 0 0 0", "char 0 WM_CHAR 121",
    ]
