# tests/python/stub_signatures.py — the signatures that the module's stub
# declares, read with ast: what the documentation and README tests compare
# the module and the README against.
import ast
from pathlib import Path

STUB = Path(__file__).resolve().parents[2] / "src" / "bindings" / "_orvalume.pyi"


def stub_signatures(skipped=()):
    """{qualified name: ([(name, positional-only, type, default text)], result type)}
    of the stub's functions and methods, properties and the classes in
    `skipped` aside. Types are spelled out: aliases and type variables by what
    they stand for, Self by its class."""
    tree = ast.parse(STUB.read_text(encoding="utf-8"))
    aliases = {node.target.id: ast.unparse(node.value) for node in tree.body
               if isinstance(node, ast.AnnAssign) and isinstance(node.target, ast.Name)}
    typevars = {node.targets[0].id: ast.unparse(node.value.keywords[0].value) for node in tree.body
                if isinstance(node, ast.Assign) and isinstance(node.value, ast.Call)
                and ast.unparse(node.value.func) == "TypeVar"}

    def spelled(annotation, owner):
        if annotation is None:  # self
            return None
        text = ast.unparse(annotation)
        text = aliases.get(text, typevars.get(text, text))
        return owner if text == "Self" else text

    def signature(function, owner):
        args = function.args
        positional = args.posonlyargs + args.args
        defaults = [None] * (len(positional) - len(args.defaults)) + args.defaults
        params = [(a.arg, a in args.posonlyargs, spelled(a.annotation, owner),
                   None if d is None else repr(ast.literal_eval(d)))
                  for a, d in zip(positional, defaults)]
        return params[1:] if owner else params, spelled(function.returns, owner)

    skipped = {cls.__name__ for cls in skipped}
    found = {}
    for node in tree.body:
        if isinstance(node, ast.FunctionDef):
            found[node.name] = signature(node, None)
        elif isinstance(node, ast.ClassDef) and not node.name.startswith("_") and node.name not in skipped:
            for item in node.body:
                if isinstance(item, ast.FunctionDef) and not item.decorator_list:
                    found[f"{node.name}.{item.name}"] = signature(item, node.name)
    return found
