# tests/python/test_readme.py — the README's Python examples run as written,
# each in a fresh interpreter on the headless backend, to the end of their
# App.run(); the calls its text shows name the parameters the module has; and
# the sizes it gives for the widget classes are theirs.
import ast
import re
from pathlib import Path

import pytest

import _orvalume as ov
from headless_program import run_program
from stub_signatures import stub_signatures

README = Path(__file__).resolve().parents[2] / "README.md"


def python_blocks():
    text = README.read_text(encoding="utf-8")
    blocks = re.findall(r"^```python\n(.*?)^```$", text, flags=re.S | re.M)
    assert blocks, "the README shows no Python example"
    return blocks


@pytest.mark.parametrize("index", range(len(python_blocks())))
def test_readme_example_runs(index):
    source = python_blocks()[index]
    done = run_program(source, f"README.md, Python example {index + 1}")
    assert done.returncode == 0, f"stdout:\n{done.stdout}\nstderr:\n{done.stderr}"
    assert done.stderr == ""
    assert ("app.run()" in source) == ("[run]" in done.stdout)


def shown_calls():
    """The calls the README's text shows in backticks, such as
    `App.add_window(fn, title, width, height)`: (text, qualifier, name, arguments)."""
    text = README.read_text(encoding="utf-8")
    text = re.sub(r"^```.*?^```$", "", text, flags=re.S | re.M)
    text = " ".join(text.split())  # a span may go on in the next line
    for call in re.findall(r"`([^`]*\w\([^`]*\))`", text):
        match = re.fullmatch(r"(?:(\w+)\.)?(\w+)\((.*)\)", call)
        if match:
            qualifier, name, arguments = match.groups()
            yield call, qualifier, name, arguments


def names_fit(arguments, params):
    """Whether the call's arguments fit the parameters: an argument written as
    a bare name must be the parameter's own name at its place, one written as
    `name=value` must name a keyword parameter, and the count must fit."""
    call = ast.parse(f"f({arguments})", mode="eval").body
    if len(call.args) > len(params):
        return False
    for argument, (name, _, _, _) in zip(call.args, params):
        if isinstance(argument, ast.Name) and argument.id != name:
            return False
    keywords = {name for name, positional_only, _, _ in params if not positional_only}
    return all(keyword.arg in keywords for keyword in call.keywords)


def test_readme_calls_name_the_real_parameters():
    signatures = stub_signatures()
    classes = {qualified.split(".")[0] for qualified in signatures if "." in qualified}
    checked = []
    for call, qualifier, name, arguments in shown_calls():
        if qualifier is not None and qualifier not in classes:
            continue  # a method of a variable (`app.run()`), or not of this module
        candidates = [params for qualified, (params, _) in signatures.items()
                      if qualified == name
                      or qualified.endswith("." + name) and qualifier in (None, qualified.split(".")[0])]
        if candidates:
            checked.append(call)
            assert any(names_fit(arguments, params) for params in candidates), call
    assert any(call.startswith("App.add_window(") for call in checked)


def stated_sizes():
    """(class name, width, height) for each name in the README's size
    statements, written as "a `Button` 220 x 42" or "a `Table`, `TreeView` or
    `ScrollView` 520 x 240"."""
    text = " ".join(README.read_text(encoding="utf-8").split())
    sizes = []
    for names, width, height in re.findall(r"((?:`\w+(?:\([^)]*\))?`(?:,? (?:or |and )?)?)+),? (\d+) x (\d+)", text):
        for name in re.findall(r"`(\w+)", names):
            sizes.append((name, int(width), int(height)))
    return sizes


def test_readme_states_the_default_sizes(app_after_run):
    sizes = stated_sizes()
    assert {"Button", "Row", "Column", "Grid", "Absolute", "Table"} <= {name for name, _, _ in sizes}
    makers = {"Button": lambda: ov.Button("x"), "Grid": lambda: ov.Grid(2)}
    for name, width, height in sizes:
        widget = makers.get(name, getattr(ov, name))()
        assert (name, widget.width, widget.height) == (name, width, height)
