"""examples/typed_example.py — a small program written with type annotations.

A to-do list: a text box and a button add entries to a list view, selecting
an entry counts it as done, a checkbox chooses the theme of the next run, a
slider fills a bar drawn on a canvas, and Ctrl+S shows the entries in a
message box. It is checked with `mypy --strict`, which reads the module's
stubs, and it runs as any program does: `python examples/typed_example.py`.
"""
from __future__ import annotations

import _orvalume as ov


class TodoList:
    """The program's state: its entries and the widgets that show them."""

    def __init__(self) -> None:
        self.entries: list[str] = []
        self.done = ov.StateInt(0)
        self.entry: ov.TextBox | None = None
        self.list: ov.ListView | None = None
        self.canvas: ov.Canvas | None = None

    def add(self) -> None:
        if self.entry is None or self.list is None or not self.entry.text:
            return
        self.entries.append(self.entry.text)
        self.entry.set_text("")
        self.list.set_items(self.entries)

    def finish(self, row: int) -> None:
        if 0 <= row < len(self.entries):
            self.done.set(self.done.get() + 1)

    def draw_progress(self, share: float) -> None:
        if self.canvas is None:
            return
        self.canvas.clear()
        self.canvas.draw_rect(0, 0, 300, 24, color=(60, 64, 72), radius=6)
        self.canvas.draw_rect(0, 0, int(300 * share), 24, color="#3A7BD5", radius=6)
        self.canvas.draw_text(8, 40, f"{share:.0%} of the way", color=(235, 235, 240, 255))


def main() -> int:
    app = ov.App()
    app.set_title("To do")
    app.set_size(960, 720)
    todo = TodoList()

    @app.window
    def build() -> None:
        with ov.Column() as page:
            page.set_gap(8)
            page.set_align(ov.Align.Stretch)
            with ov.Row() as entry_row:
                entry_row.set_size(900, 60)
                todo.entry = ov.TextBox()
                ov.Button("Add", on_click=todo.add).set_background("#2A2F3A")
            todo.list = ov.ListView(on_select=todo.finish)
            label = ov.Label("Nothing done yet")
            todo.done.subscribe(lambda n: label.set_text(f"{n} done"))
            ov.Checkbox("Light theme next time", on_change=lambda light: app.set_theme("light" if light else "dark"))
            ov.Slider(0.0, 1.0, 0.25, on_change=todo.draw_progress)
            todo.canvas = ov.Canvas()
            todo.draw_progress(0.25)

    def show_entries() -> None:
        ov.message_box("\n".join(todo.entries) or "Nothing to do", title="To do")

    app.on_shortcut("Ctrl+S", show_entries)
    return app.run()


if __name__ == "__main__":
    raise SystemExit(main())
