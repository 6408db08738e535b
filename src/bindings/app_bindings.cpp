// bindings/app_bindings.cpp — App: window declarations, theme, tray, timers,
// posted and background tasks, shortcuts and the run.
//
// The engine App is owned by its Python object alone. Destroying it waits for
// its background tasks, so the holder's deleter gives up the interpreter lock
// meanwhile: a task that is calling Python can then finish.
#include "bindings/app_bindings.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "bindings/background_task.h"
#include "bindings/exit_wait.h"
#include "bindings/gc_support.h"
#include "bindings/py_callback.h"
#include "bindings/run_wait.h"
#include "bindings/shared_docs.h"
#include "bindings/signature_types.h"
#include "core/app.h"
#include "widgets/container.h"

namespace orvalume::bindings {

namespace py = pybind11;
using core::App;

namespace {

// Python code running on a background task's worker needs the interpreter lock, and the App's
// destructor blocks until those tasks end; if the deleter kept the lock while it waited, the
// worker and the UI thread would each wait on the other forever.
struct AppDeleter {
    void operator()(App* app) const {
        // The lock stays released until the end of this operator() and is taken back when
        // without_lock goes out of scope, so it covers the delete alone.
        py::gil_scoped_release without_lock;
        // The holder hands only owned, non-null pointers here; this is the ordinary delete, which
        // runs ~App with the lock given up.
        std::default_delete<App>{}(app);
    }
};
using AppHolder = std::unique_ptr<App, AppDeleter>;

// The App's own callbacks, and the window trees nothing but the App owns.
int visit_app(App& app, visitproc visit, void* arg) {
    // A nonzero result from the visit stops the traversal at once and is passed back unchanged to
    // the collector; the trees are then not visited.
    if (int result = visit_owned_callables(&app, visit, arg)) return result;
    // Each declared window is looked at, window 0 included, whether or not it has been built.
    for (std::size_t i = 0; i < app.window_count(); ++i) {
        const auto& root = app.window_spec(i).root;
        // A use count of 1 means the window spec is the tree's only holder. A root also held
        // elsewhere, for example by a Python variable, has a count of 2 or more and is skipped, so
        // only trees that the App alone keeps alive are reported through it.
        if (root && root.use_count() == 1) {
            // As above, the first nonzero result ends the walk over the remaining windows.
            if (int result = visit_exclusive_tree(*root, visit, arg)) return result;
        }
    }
    // Zero tells the collector that every visit succeeded.
    return 0;
}

// Breaks reference cycles that run through the App: first its own callbacks are dropped, then the
// trees it alone holds are emptied. The same use-count test as visit_app keeps a tree that someone
// else still shares intact.
void clear_app(App& app) {
    clear_owned_callables(&app);
    for (std::size_t i = 0; i < app.window_count(); ++i) {
        const auto& root = app.window_spec(i).root;
        // Checking use_count() here, at clear time, matters because a reference taken after the
        // last visit would raise the count and keep that tree whole.
        if (root && root.use_count() == 1) clear_exclusive_tree(*root);
    }
}

// Only the exact lowercase names are accepted, so "Dark" or "dark " both throw.
void set_theme(App& app, const std::string& name) {
    if (name == "dark") {
        app.set_theme(true);
    } else if (name == "light") {
        app.set_theme(false);
    } else {
        // pybind11 translates std::runtime_error into Python's RuntimeError with this text.
        throw std::runtime_error("theme must be 'dark' or 'light'");
    }
}

}  // namespace

// AppHolder is given as the holder, so the Python object owns the App and every release goes
// through AppDeleter. visit_app and clear_app are passed to unique_gc so the collector can follow
// the App's callbacks and its unshared window trees.
void register_app(py::module_& m) {
    // The App is not copyable, and the holder is a unique_ptr, so no second owner of an App can be
    // made from Python.
    py::class_<App, AppHolder>(m, "App",
                               R"doc(The application: window declarations, theme, timers, tasks, shortcuts, tray icon.

App() declares window 0: "Orvalume", 960 x 640, resizable, dark theme. Give it a
build function with the `window` decorator, declare more windows with
`add_window`, then call `run()`, which builds and opens every window and returns
when the last one is closed. Widgets are made inside the build functions (or in
callbacks while the App runs). Dropping the App waits for its background tasks.)doc",
                               unique_gc<AppHolder, visit_app, clear_app>())
        .def(py::init([] { return AppHolder(std::make_unique<App>().release()); }),
             "Makes an App that declares window 0 and nothing else.")
        .def(
            "run",
            [](App& app) {
                // The RunWait object lives for exactly the span of app.run() and is destroyed when
                // run returns or throws.
                RunWait wait(app);
                // The App's int result (0, or -1 when the native windows could not be created)
                // becomes the Python return value.
                return app.run();
            },
            R"doc(Builds and opens every window and runs the message loop until the last one closes.

The calling thread becomes the UI thread: build functions, handlers, timers,
posted tasks and completion callbacks all run on it. run() may be called again
after it returned; every window is then built anew.

Returns:
    int: 0 when the last window was closed or the tray menu's "Exit" was
    chosen; -1 when the native windows could not be created.

Raises:
    The error raised by a build function (before any window opens), or the first
    error raised by a callback during the run (after every window is closed).
    Ctrl+C on the main thread ends an idle run with KeyboardInterrupt.)doc")
        .def(
            "set_title", [](App& app, const std::string& title) { app.set_title(title); },
            R"doc(Sets the title of window 0 for the next run; an open window keeps its title.

Args:
    title: the window title.)doc",
            py::arg("title"), py::pos_only())
        .def(
            "set_size", [](App& app, int width, int height) { app.set_size(width, height); },
            R"doc(Sets the client size of window 0 in pixels for the next run.

Args:
    width: client width in pixels.
    height: client height in pixels.)doc",
            py::arg("width"), py::arg("height"), py::pos_only())
        .def(
            "set_fullscreen", [](App& app, bool on) { app.set_fullscreen(on); },
            R"doc(Makes window 0 open fullscreen (True) or as a normal window (False) at the next run.

Args:
    on: True for fullscreen.)doc",
            py::arg("on"), py::pos_only())
        .def(
            "set_icon", [](App& app, const std::string& path) { app.set_icon(path); },
            R"doc(Sets the icon file of window 0 for the next run, found through the resource paths.

Args:
    path: the icon file's name or path.

Raises:
    RuntimeError: "Cannot convert character sequence" for a name that is not UTF-8.)doc",
            py::arg("path"), py::pos_only())
        .def(
            "set_min_size", [](App& app, int width, int height) { app.set_min_size(width, height); },
            R"doc(Sets the smallest size window 0 can be resized to; 0 means no limit.

Args:
    width: smallest width in pixels.
    height: smallest height in pixels.)doc",
            py::arg("width"), py::arg("height"), py::pos_only())
        .def(
            "set_max_size", [](App& app, int width, int height) { app.set_max_size(width, height); },
            R"doc(Sets the largest size window 0 can be resized to; 0 means no limit.

Args:
    width: largest width in pixels.
    height: largest height in pixels.)doc",
            py::arg("width"), py::arg("height"), py::pos_only())
        .def("set_theme", &set_theme,
             R"doc(Chooses the dark or the light theme.

Every window's root takes the theme's preset, and every widget made from now on
takes the theme's style; widgets already made keep theirs.

Args:
    name: "dark" or "light" (exactly so).

Raises:
    RuntimeError: "theme must be 'dark' or 'light'" for any other name.)doc",
             py::arg("name"), py::pos_only())
        .def(
            "add_window",
            [](App& app, Callback<> fn, const std::string& title, int width, int height) {
                // The callback is tied to &app, the same key that visit_owned_callables and
                // clear_owned_callables take, so the collector can reach fn through the App.
                return app.add_window(title, width, height, PyCallback<>(std::move(fn), &app));
            },
            R"doc(Declares one more window, opened by the next run.

Args:
    fn: the window's build function, called with no arguments by run().
    title: the window title.
    width: client width in pixels.
    height: client height in pixels.

Returns:
    int: the new window's index (window 0 is the first).)doc",
            py::arg("fn"), py::arg("title") = "Orvalume", py::arg("width") = 640, py::arg("height") = 480)
        .def(
            "enable_tray",
            [](App& app, const std::string& icon_path, const std::string& tooltip,
               const OptionalCallback<>& on_click) {
                // The optional callback is converted before enable_tray is called. If on_click
                // cannot be converted, the error is raised while the App is still untouched, so
                // the tray stays as it was.
                auto callback = optional_callback<>(optional_callable(on_click.object), &app);
                // The callback is moved into the App, which owns it from here on; the local object
                // is left empty.
                app.enable_tray(icon_path, tooltip, std::move(callback));
            },
            docs::expand(R"doc(Shows an icon in the notification area from the next run on, while window 0 is open.

Its menu has the item "Exit", which ends the run.

Args:
    icon_path: the icon file, found through the resource paths.
    tooltip: the icon's tooltip.
    on_click: called with no arguments when the icon is clicked, or None.

Raises:
    {callable error on_click}; the tray stays as it was.
    RuntimeError: "Cannot convert character sequence" for a name that is not UTF-8.)doc").c_str(),
            py::arg("icon_path"), py::arg("tooltip") = "Orvalume", py::arg("on_click") = py::none())
        .def(
            "disable_tray", [](App& app) { app.disable_tray(); },
            "Shows no tray icon from the next run on, and forgets the tray settings.")
        .def(
            "set_timeout",
            [](App& app, double seconds, Callback<> fn) {
                // The id that comes back is the handle clear_timer() takes; the delay counts only
                // while the App runs.
                return app.set_timeout(seconds, PyCallback<>(std::move(fn), &app));
            },
            R"doc(Calls fn once, at the first frame `seconds` or more from now (time counts while the App runs).

Args:
    seconds: the delay.
    fn: called with no arguments on the UI thread.

Returns:
    int: the timer id, for clear_timer().)doc",
            py::arg("seconds"), py::arg("fn"), py::pos_only())
        .def(
            "set_interval",
            [](App& app, double seconds, Callback<> fn) {
                // Clearing uses the same id space as set_timeout, so one clear_timer call stops
                // either kind.
                return app.set_interval(seconds, PyCallback<>(std::move(fn), &app));
            },
            R"doc(Calls fn every `seconds` (at the frames when it is due) until the timer is cleared.

Args:
    seconds: the period.
    fn: called with no arguments on the UI thread.

Returns:
    int: the timer id, for clear_timer().)doc",
            py::arg("seconds"), py::arg("fn"), py::pos_only())
        .def(
            "clear_timer", [](App& app, int id) { app.clear_timer(id); },
            R"doc(Stops a timer; an id that names no timer is ignored.

Args:
    timer_id: the id returned by set_timeout() or set_interval().)doc",
            py::arg("timer_id"), py::pos_only())
        .def(
            "post", [](App& app, Callback<> fn) { app.post(PyCallback<>(std::move(fn), &app)); },
            R"doc(Runs fn on the UI thread at the next frame. May be called from any thread.

Args:
    fn: called with no arguments.)doc",
            py::arg("fn"), py::pos_only())
        .def(
            "run_async",
            [](App& app, Callback<> task, const OptionalCallback<>& on_done) {
                // The completion callback belongs to the App (its record, then
                // the posted tasks) until it runs; the task is described in
                // background_task.h. A thread that cannot start throws
                // std::system_error: RuntimeError.
                auto done = optional_callback<>(optional_callable(on_done.object), &app);
                // This check runs after on_done has been converted and before anything is
                // scheduled. Either failure therefore raises with no task started and nothing kept
                // by the App.
                require_tasks_allowed();
                // run_async hands the wrapped task to the App's background work and keeps done
                // until the task returns; on_done is not called when the task raises.
                app.run_async(background_task(std::move(task)), std::move(done));
            },
            docs::expand(R"doc(Runs task on a worker thread of its own, then on_done on the UI thread.

Returns at once. When the task returns, on_done runs at the next frame; when it
raises, its error goes to threading.excepthook and on_done is not called. The
program's exit and dropping the App wait for the tasks that still run.

Args:
    task: called with no arguments on the worker thread.
    on_done: called with no arguments on the UI thread, or None.

Raises:
    {callable error on_done}; nothing starts.
    RuntimeError: when the thread cannot be started, or "can't start a
        background task at interpreter shutdown".)doc").c_str(),
            py::arg("task"), py::arg("on_done") = py::none())
        .def(
            "on_shortcut",
            [](App& app, const std::string& combo, Callback<> fn) {
                // The callback is stored under the combo string as given. The same &app tie as the
                // other callbacks keeps it visible to the collector.
                app.on_shortcut(combo, PyCallback<>(std::move(fn), &app));
            },
            R"doc(Calls fn when a key combination is pressed in any window of the App.

Args:
    combo: modifiers and a key joined by "+", such as "Ctrl+S" or "Ctrl+Shift+Z".
    fn: called with no arguments on the UI thread.)doc",
            py::arg("combo"), py::arg("fn"), py::pos_only())
        .def(
            "window",
            [](App& app, Callback<> fn) {
                // fn is copied rather than moved, because the same object is returned to Python
                // next; moving it would leave the returned value empty.
                app.set_window_builder(PyCallback<>(fn, &app));
                // Returning fn itself means @app.window leaves the decorated name bound to the
                // original function, not to None.
                return fn;
            },
            R"doc(Makes fn the build function of window 0; for use as a decorator (@app.window).

Args:
    fn: called with no arguments by run(); the widgets it makes form the window.

Returns:
    fn itself, so the decorated function keeps its name.)doc",
            py::arg("fn"), py::pos_only());
}

}  // namespace orvalume::bindings
