# tests/e2e/apps/tray_app.py — an Orvalume program with a tray icon (the
# stock icon) whose left clicks print "tray click"; its menu's "Exit" ends
# the run.
import sys

import _orvalume as ov

app = ov.App()
app.set_title("Orvalume E2E tray")
app.set_size(300, 200)
app.window(lambda: ov.Label("tray"))
app.enable_tray("", "Orvalume tray test", lambda: print("tray click", flush=True))
app.set_timeout(0.0, lambda: print("running", flush=True))
code = app.run()
print("exit", code, flush=True)
sys.exit(code)
