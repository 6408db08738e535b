# tests/python/test_documentation.py — what help() shows: a docstring for the
# module and every class, function, method and property, and signatures that
# name every parameter and agree with the stub (names, kinds, defaults and
# types); parameters shown as positional-only still refuse keywords.
import inspect
import pydoc
import re
import textwrap

import pytest

import _orvalume as ov
from headless_program import run_program
from stub_signatures import stub_signatures

ENUMS = (ov.LayoutMode, ov.Align, ov.Justify)


def doc_body(entry):
    """An entry's docstring without the signature line pybind11 puts first."""
    doc = inspect.getdoc(entry) or ""
    if re.match(r"\w+\(.*\) -> .+", doc):
        doc = doc.partition("\n")[2]
    return doc.strip()


def documented_entries():
    """(qualified name, entry) of everything the module defines for programs:
    functions, classes and their own methods and properties."""
    for name, value in vars(ov).items():
        if name.startswith("_"):
            continue
        yield name, value
        if isinstance(value, type) and value not in ENUMS:  # enum members and methods are pybind11's
            for member, entry in vars(value).items():
                if not member.startswith("_") or member in ("__init__", "__enter__", "__exit__", "__reduce__"):
                    yield f"{name}.{member}", entry


def test_module_docstring_keeps_its_first_line_and_shows_the_way():
    first, _, rest = ov.__doc__.partition("\n")
    assert first == "Orvalume native engine bindings"
    assert "App.run()" in rest and "help(ov.App)" in rest


def test_module_docstring_example_runs():
    """The indented program in the module's docstring runs to the end of its run."""
    example = textwrap.dedent("\n".join(re.findall(r"^(?:    .*|)$", ov.__doc__, flags=re.M))).strip()
    assert "app.run()" in example
    done = run_program(example + "\n", "the module docstring's example")
    assert done.returncode == 0 and done.stderr == "" and "[run]" in done.stdout, done.stdout + done.stderr


def test_every_entry_has_a_docstring():
    undocumented = [name for name, entry in documented_entries() if not doc_body(entry)]
    assert undocumented == []
    unexpanded = [name for name, entry in documented_entries() if re.search(r"\{[a-z ]+\}", doc_body(entry))]
    assert unexpanded == []
    for enum in ENUMS:
        assert enum.__doc__.split("Members:")[0].strip()
        assert all(f"{name} : " in enum.__doc__ for name in enum.__members__)


@pytest.mark.parametrize("cls, shown", [
    (ov.Button, ["A push button (220 x 42)", "on_click: called with no arguments when the button is pressed"]),
    (ov.Align, ["Where a Container puts its children", "Members:", "Stretch : stretched"]),
    (ov.Tabs, ["tab(self: _orvalume.Tabs, title: str, /) -> _orvalume.Container"]),
])
def test_help_shows_the_documentation(cls, shown):
    text = pydoc.render_doc(cls, renderer=pydoc.plaintext)
    for part in shown:
        assert part in text


def signature_text(entry):
    """The parameter list and result of pybind11's signature line."""
    first = entry.__doc__.split("\n", 1)[0]
    match = re.fullmatch(r"\w+\((.*)\) -> (.+)", first)
    assert match, first
    return match.group(1), match.group(2)


def split_top_level(text):
    """The comma-separated items of `text` that no brackets enclose."""
    parts, depth, current = [], 0, ""
    for ch in text:
        if ch in "[(":
            depth += 1
        elif ch in "])":
            depth -= 1
        if ch == "," and depth == 0:
            parts.append(current.strip())
            current = ""
        else:
            current += ch
    if current.strip():
        parts.append(current.strip())
    return parts


def plain_type(text):
    """pybind11's type text in the stub's spelling."""
    text = text.replace("typing.SupportsInt | typing.SupportsIndex", "int")
    text = text.replace("typing.SupportsFloat | typing.SupportsIndex", "float")
    return re.sub(r"\b(collections\.abc|typing|_orvalume)\.", "", text)


def runtime_signature(entry):
    """[(name, positional-only, type, default text)], result type."""
    params_text, result = signature_text(entry)
    params, positional_only = [], False
    for part in reversed(split_top_level(params_text)):
        if part == "/":
            positional_only = True
            continue
        name, _, rest = part.partition(":")
        annotation, _, default = rest.partition(" = ")
        params.append((name.strip(), positional_only, plain_type(annotation.strip()), default or None))
    params.reverse()
    return params[1:] if params and params[0][0] == "self" else params, plain_type(result)


# Where the stub says more than the module's own signature can.
REFINED = {
    # Any other name raises, so the stub names the two that work.
    ("App.set_theme", "name"): ("str", "Literal['dark', 'light']"),
    # A `with` statement passes these; the method ignores them and returns False.
    **{(f"{cls}.__exit__", arg): ("object", stub)
       for cls in ("ScrollView", "Container")
       for arg, stub in (("exc_type", "type[BaseException] | None"), ("exc_value", "BaseException | None"),
                         ("traceback", "TracebackType | None"))},
    **{(f"{cls}.__exit__", "return"): ("bool", "Literal[False]") for cls in ("ScrollView", "Container")},
}


STUB_SIGNATURES = stub_signatures(ENUMS)


def runtime_entry(qualified):
    owner, _, member = qualified.rpartition(".")
    return getattr(getattr(ov, owner), member) if owner else getattr(ov, member)


@pytest.mark.parametrize("qualified", sorted(STUB_SIGNATURES))
def test_signature_agrees_with_the_stub(qualified):
    params, result = runtime_signature(runtime_entry(qualified))
    stub_params, stub_result = STUB_SIGNATURES[qualified]
    refined = [(name, positional_only, REFINED.get((qualified, name), (kind, kind))[1], default)
               for name, positional_only, kind, default in params]
    if any(REFINED.get((qualified, name), (kind, kind))[0] != kind for name, _, kind, _ in params):
        pytest.fail(f"{qualified}: the module's own type changed: {params}")
    assert refined == stub_params
    assert REFINED.get((qualified, "return"), (result, result)) == (result, stub_result)


def test_no_signature_shows_an_unnamed_parameter():
    unnamed = [name for name, entry in documented_entries()
               if callable(entry) and not isinstance(entry, type) and re.search(r"\barg\d+:", entry.__doc__)]
    assert unnamed == []


SAMPLES = {
    "str": "x", "int": 1, "float": 0.5, "bool": True, "LayoutMode": ov.LayoutMode.Row, "Align": ov.Align.End,
    "Justify": ov.Justify.End, "Literal['dark', 'light']": "dark", "Sequence[str]": [],
    "Sequence[tuple[str, int]]": [], "Sequence[Sequence[str]]": [],
    "str | tuple[int, int, int] | tuple[int, int, int, int]": "#102030",
}


def sample(kind):
    if kind.startswith("Callable["):
        return lambda *args: None
    if kind.endswith("| None"):
        return None
    return SAMPLES[kind]


POSITIONAL_ONLY = sorted(name for name, (params, _) in STUB_SIGNATURES.items() if any(p[1] for p in params))


def instance(owner, app):
    """An object of class `owner` to call methods on."""
    if owner == "App":
        return app
    if owner in ("Widget", "Button"):
        return ov.Button("b")
    return getattr(ov, owner)()


@pytest.mark.parametrize("qualified", POSITIONAL_ONLY)
def test_positional_only_parameters_refuse_keywords(app_after_run, qualified):
    """The call succeeds with its arguments given by position, and fails with
    the same values given by the names the signature shows."""
    owner, _, member = qualified.rpartition(".")
    target = getattr(instance(owner, app_after_run) if owner else ov, member)
    params, _ = STUB_SIGNATURES[qualified]
    values = [sample(kind) for _, _, kind, _ in params]
    target(*values)
    keywords = {name: value for (name, positional_only, _, _), value in zip(params, values) if positional_only}
    with pytest.raises(TypeError, match="incompatible function arguments"):
        target(**keywords)
