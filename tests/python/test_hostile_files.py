# tests/python/test_hostile_files.py — files that are not what they claim,
# given to every file reader of the engine (Image widget, window icon, tray
# icon, load_font): each returns promptly with its "could not load" result,
# and good files next to them still load.
import json
import os
import shutil
import subprocess
import sys
from pathlib import Path

import pytest

from picture_files import bmp_header, chunk, ico, png

HERE = Path(__file__).parent
DATA = HERE.parent / "data" / "gdi"
FONT = Path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")


def half(data):
    return data[: len(data) // 2]


SMALL_PNG = png(4, 3)
JPEG = (DATA / "red_4x3.jpg").read_bytes()
GIF = (DATA / "blue_5x2.gif").read_bytes()
SMALL_BMP = bmp_header(4, 3)  # no pixel rows
HUGE_PNG = png(12000, 12000, level=0)  # 140 KB

# name -> bytes of a file made for the case
CONTENTS = {
    "png_4x3": SMALL_PNG,
    "png_16384x1": png(16384, 1),
    "png_16385x1": png(16385, 1),
    "png_1x16385": png(1, 16385),
    "png_12000x12000": HUGE_PNG,
    "ico_png_12000x12000": ico(HUGE_PNG),
    "bmp_bomb_20000x20000": bmp_header(20000, 20000),
    "empty": b"",
    "png_truncated": SMALL_PNG[:45],  # inside the pixel data, no end chunk
    "png_corrupt": SMALL_PNG[:33] + chunk(b"IDAT", b"\xff" * 16) + chunk(b"IEND", b""),
    "jpeg_4x3": JPEG,
    "jpeg_truncated": JPEG[:200],  # inside the scan
    "jpeg_corrupt": JPEG[:2] + b"\xff\xc0" + b"\xff" * 60,
    "bmp_4x3": SMALL_BMP + bytes(3 * 4),  # three rows of four 4-bit pixels, padded
    "bmp_truncated": SMALL_BMP + bytes(2 * 4),
    "bmp_header_truncated": SMALL_BMP[:30],
    "bmp_corrupt": SMALL_BMP[:28] + b"\x07\x00" + SMALL_BMP[30:] + bytes(3 * 4),  # 7 bits per pixel
    "gif_5x2": GIF,
    "gif_truncated": GIF[:40],  # inside the first image's data
    "gif_corrupt": GIF[:6] + b"\xff" * 30,
    "ico_truncated": half(ico(SMALL_PNG, 4)),
    "ico_corrupt": ico(b"\xff" * 48, 4),
}

FAILED = {"image": "none", "window_icon": "none", "tray_icon": "stock", "font": "False"}
# The cases whose file does load, by reader; every other case fails.
LOADED = {
    "png_4x3": {"image": "4x3", "window_icon": "4x3", "tray_icon": "own"},
    "png_16384x1": {"image": "16384x1", "window_icon": "16384x1", "tray_icon": "own"},
    "bmp_4x3": {"image": "4x3", "window_icon": "4x3", "tray_icon": "own"},
    "jpeg_4x3": {"image": "4x3", "window_icon": "4x3", "tray_icon": "own"},
    "gif_5x2": {"image": "5x2", "window_icon": "5x2", "tray_icon": "own"},
    "font": {"font": "True"},
}


@pytest.fixture(scope="module")
def cases(tmp_path_factory):
    folder = tmp_path_factory.mktemp("hostile")
    paths = {}
    for name, data in CONTENTS.items():
        paths[name] = folder / name
        paths[name].write_bytes(data)
    paths["font"] = folder / "font.ttf"
    shutil.copy(FONT, paths["font"])
    paths["fifo"] = folder / "fifo.png"
    os.mkfifo(paths["fifo"])
    paths["dev_zero"] = Path("/dev/zero")
    paths["directory_with_font"] = folder / "fonts"
    paths["directory_with_font"].mkdir()
    shutil.copy(FONT, paths["directory_with_font"])
    paths["directory_with_fifo"] = folder / "pipes"
    paths["directory_with_fifo"].mkdir()
    os.mkfifo(paths["directory_with_fifo"] / "pipe.ttf")
    # File calls would stop at the NUL and open the good file before it.
    paths["png_4x3_nul_junk"] = f"{paths['png_4x3']}\0junk"
    paths["font_nul_junk"] = f"{paths['font']}\0junk"
    return {name: str(path) for name, path in paths.items()}


@pytest.mark.parametrize("reader", ["image", "window_icon", "tray_icon", "font"])
def test_each_reader_fails_promptly_on_hostile_files(cases, reader):
    child = subprocess.run([sys.executable, str(HERE / "file_readers.py"), reader],
                           input=json.dumps(list(cases.items())), capture_output=True, text=True,
                           timeout=300, cwd=HERE)
    results = dict(json.loads(line) for line in child.stdout.splitlines())
    assert child.returncode == 0, f"stopped after {list(results)}:\n{child.stderr}"
    expected = {name: LOADED.get(name, {}).get(reader, FAILED[reader]) for name in cases}
    assert results == expected
