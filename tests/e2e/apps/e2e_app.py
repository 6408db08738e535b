# tests/e2e/apps/e2e_app.py — what the end-to-end programs share: one line
# of output per event, and a run that starts with the program's own start
# step and ends by printing and returning its exit code.
import sys


def log(*parts):
    print(*parts, flush=True)


def run(app, started):
    """Runs `app`; `started` runs at its first frame update. Prints "exit <code>"
    and ends the process with that code."""
    app.set_timeout(0.0, started)
    code = app.run()
    log("exit", code)
    sys.exit(code)
