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
#include "core/app.h"
#include "widgets/container.h"

namespace orvalume::bindings {

namespace py = pybind11;
using core::App;

namespace {

struct AppDeleter {
    void operator()(App* app) const {
        py::gil_scoped_release without_lock;
        std::default_delete<App>{}(app);
    }
};
using AppHolder = std::unique_ptr<App, AppDeleter>;

// The App's own callbacks, and the window trees nothing but the App owns.
int visit_app(App& app, visitproc visit, void* arg) {
    if (int result = visit_owned_callables(&app, visit, arg)) return result;
    for (std::size_t i = 0; i < app.window_count(); ++i) {
        const auto& root = app.window_spec(i).root;
        if (root && root.use_count() == 1) {
            if (int result = visit_exclusive_tree(*root, visit, arg)) return result;
        }
    }
    return 0;
}

void clear_app(App& app) {
    clear_owned_callables(&app);
    for (std::size_t i = 0; i < app.window_count(); ++i) {
        const auto& root = app.window_spec(i).root;
        if (root && root.use_count() == 1) clear_exclusive_tree(*root);
    }
}

void set_theme(App& app, const std::string& name) {
    if (name == "dark") {
        app.set_theme(true);
    } else if (name == "light") {
        app.set_theme(false);
    } else {
        throw std::runtime_error("theme must be 'dark' or 'light'");
    }
}

}  // namespace

void register_app(py::module_& m) {
    py::class_<App, AppHolder>(m, "App", unique_gc<AppHolder, visit_app, clear_app>())
        .def(py::init([] { return AppHolder(std::make_unique<App>().release()); }))
        .def("run",
             [](App& app) {
                 RunWait wait(app);
                 return app.run();
             })
        .def("set_title", [](App& app, const std::string& title) { app.set_title(title); })
        .def("set_size", [](App& app, int width, int height) { app.set_size(width, height); })
        .def("set_fullscreen", [](App& app, bool on) { app.set_fullscreen(on); })
        .def("set_icon", [](App& app, const std::string& path) { app.set_icon(path); })
        .def("set_min_size", [](App& app, int width, int height) { app.set_min_size(width, height); })
        .def("set_max_size", [](App& app, int width, int height) { app.set_max_size(width, height); })
        .def("set_theme", &set_theme)
        .def(
            "add_window",
            [](App& app, py::function fn, const std::string& title, int width, int height) {
                return app.add_window(title, width, height, PyCallback<>(std::move(fn), &app));
            },
            py::arg("fn"), py::arg("title") = "Orvalume", py::arg("width") = 640, py::arg("height") = 480)
        .def(
            "enable_tray",
            [](App& app, const std::string& icon_path, const std::string& tooltip, const py::object& on_click) {
                auto callback = optional_callback<>(optional_callable(on_click), &app);
                app.enable_tray(icon_path, tooltip, std::move(callback));
            },
            py::arg("icon_path"), py::arg("tooltip") = "Orvalume", py::arg("on_click") = py::none())
        .def("disable_tray", [](App& app) { app.disable_tray(); })
        .def("set_timeout",
             [](App& app, double seconds, py::function fn) {
                 return app.set_timeout(seconds, PyCallback<>(std::move(fn), &app));
             })
        .def("set_interval",
             [](App& app, double seconds, py::function fn) {
                 return app.set_interval(seconds, PyCallback<>(std::move(fn), &app));
             })
        .def("clear_timer", [](App& app, int id) { app.clear_timer(id); })
        .def("post", [](App& app, py::function fn) { app.post(PyCallback<>(std::move(fn), &app)); })
        .def(
            "run_async",
            [](App& app, py::function task, const py::object& on_done) {
                // The completion callback belongs to the App (its record, then
                // the posted tasks) until it runs; the task is described in
                // background_task.h. A thread that cannot start throws
                // std::system_error: RuntimeError.
                auto done = optional_callback<>(optional_callable(on_done), &app);
                require_tasks_allowed();
                app.run_async(background_task(std::move(task)), std::move(done));
            },
            py::arg("task"), py::arg("on_done") = py::none())
        .def("on_shortcut",
             [](App& app, const std::string& combo, py::function fn) {
                 app.on_shortcut(combo, PyCallback<>(std::move(fn), &app));
             })
        .def("window", [](App& app, py::function fn) {
            app.set_window_builder(PyCallback<>(fn, &app));
            return fn;
        });
}

}  // namespace orvalume::bindings
