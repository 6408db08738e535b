# tests/python/test_typing.py — the installed stubs: stubtest finds them true
# to the built module, mypy finds them from any folder and checks calls with
# them, and the typed example passes `mypy --strict` and runs.
import subprocess
import sys
import textwrap
from pathlib import Path

import pytest

from headless_program import run_program

ROOT = Path(__file__).resolve().parents[2]
ALLOWLIST = Path(__file__).resolve().parent / "stubtest_allowlist.txt"
EXAMPLE = ROOT / "examples" / "typed_example.py"


def empty_config(folder):
    """A mypy configuration of defaults only, so that none of the user's applies."""
    config = folder / "mypy.ini"
    config.write_text("[mypy]\n")
    return str(config)


@pytest.fixture(scope="module")
def mypy(tmp_path_factory):
    """Runs mypy of this interpreter in a folder of its own, with one cache
    for the module's runs."""
    cache = tmp_path_factory.mktemp("mypy_cache")
    config = empty_config(cache)

    def run(*args, cwd):
        command = [sys.executable, "-m", "mypy", "--config-file", config, "--cache-dir", str(cache), *args]
        return subprocess.run(command, capture_output=True, text=True, cwd=cwd, timeout=300)

    return run


def errors_by_line(report, name):
    """mypy's messages about file `name`, by line number."""
    found = {}
    for line in report.splitlines():
        if line.startswith(name + ":") and (": error: " in line or ": note: " in line):
            number = int(line.split(":")[1])
            found.setdefault(number, []).append(line.split(": ", 2)[2])
    return found


def test_stubtest_finds_the_stubs_true_to_the_module(tmp_path):
    done = subprocess.run([sys.executable, "-m", "mypy.stubtest", "_orvalume", "--allowlist", str(ALLOWLIST),
                           "--mypy-config-file", empty_config(tmp_path)],
                          capture_output=True, text=True, cwd=tmp_path, timeout=300)
    assert done.returncode == 0, done.stdout + done.stderr


def test_typed_example_passes_mypy_strict(mypy, tmp_path):
    done = mypy("--strict", str(EXAMPLE), cwd=tmp_path)
    assert done.returncode == 0, done.stdout + done.stderr


def test_typed_example_runs():
    done = run_program(EXAMPLE.read_text(encoding="utf-8"), str(EXAMPLE))
    assert done.returncode == 0 and done.stderr == "", done.stdout + done.stderr
    assert "[run]" in done.stdout


# Each line goes into a small program after `app`, `c` (a Container) and `t` (a
# Tabs) exist; mypy must report it with the given text.
MISTAKES = [
    ('app.set_size("wide", 480)', 'Argument 1 to "set_size" of "App" has incompatible type "str"'),
    ('app.set_title(title="T")', 'Unexpected keyword argument "title" for "set_title" of "App"'),
    ('app.set_theme("Dark")', 'Argument 1 to "set_theme" of "App" has incompatible type "Literal[\'Dark\']"'),
    ('app.add_window("Second", 300, 200, lambda: None)', 'Argument 1 to "add_window" of "App" has incompatible type'),
    ("app.set_timeout(1.0, lambda x: None)", 'Argument 2 to "set_timeout" of "App" has incompatible type'),
    ("ov.Grid(columns=3)", 'Unexpected keyword argument "columns" for "Grid"'),
    ("c.set_layout(2)", 'Argument 1 to "set_layout" of "Container" has incompatible type "int"'),
    ("c.set_align(ov.Justify.Center)", 'Argument 1 to "set_align" of "Container" has incompatible type "Justify"'),
    ("c.set_background((1, 2))", 'Argument 1 to "set_background" of "Widget" has incompatible type'),
    ("ov.Slider(on_change=lambda: None)", 'Argument "on_change" to "Slider" has incompatible type'),
    ('ov.Button("b").on_mouse_move(lambda x: None)', 'Argument 1 to "on_mouse_move" of "Widget" has incompatible'),
    ("t.tab('a').width = 3", 'Property "width" defined in "Widget" is read-only'),
    ("n: str = ov.Label().x", 'Incompatible types in assignment (expression has type "int", variable has'),
    ("s: str = ov.StateInt().get()", 'Incompatible types in assignment (expression has type "int", variable has'),
]


def test_mypy_checks_calls_with_the_stubs(mypy, tmp_path):
    """One program with every mistake, each on its own line: mypy reports each
    one at its line, and nothing else."""
    header = textwrap.dedent("""\
        import _orvalume as ov
        app = ov.App()
        c = ov.Column()
        t = ov.Tabs()
    """)
    first_line = header.count("\n") + 1
    (tmp_path / "mistakes.py").write_text(header + "".join(line + "\n" for line, _ in MISTAKES))
    done = mypy("--strict", "mistakes.py", cwd=tmp_path)
    errors = errors_by_line(done.stdout, "mistakes.py")
    for offset, (line, expected) in enumerate(MISTAKES):
        found = errors.pop(first_line + offset, [])
        assert any(expected in text for text in found), f"{line!r}: {found or done.stdout}"
    assert not errors, errors


# Each expression's type as mypy infers it from the stubs.
RESULTS = [
    ("ov.Row()", "_orvalume.Container"),
    ("ov.Tabs().tab('a')", "_orvalume.Container"),
    ("ov.ScrollView().__enter__()", "_orvalume.ScrollView"),
    ("app.window(build)", "def ()"),
    ("ov.resource_paths()", "list[str]"),
    ("ov.LayoutMode.Row", "_orvalume.LayoutMode"),
    ("ov.Dropdown().selected_text", "str"),
    ("app.add_window(build)", "int"),
]


def test_mypy_infers_results_from_the_stubs(mypy, tmp_path):
    header = textwrap.dedent("""\
        import _orvalume as ov
        app = ov.App()
        def build() -> None: ...
    """)
    first_line = header.count("\n") + 1
    (tmp_path / "reveal.py").write_text(header + "".join(f"reveal_type({line})\n" for line, _ in RESULTS))
    done = mypy("--strict", "reveal.py", cwd=tmp_path)
    # Older versions of mypy spell builtins with their module.
    notes = errors_by_line(done.stdout.replace("builtins.", ""), "reveal.py")
    for offset, (line, revealed) in enumerate(RESULTS):
        assert f'Revealed type is "{revealed}"' in notes.get(first_line + offset, []), f"{line}: {done.stdout}"
