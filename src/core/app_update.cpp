// app_update.cpp — timers, posted tasks, animations, the per-frame update and
// background tasks.
#include <utility>

#include "core/app.h"
#include "widgets/container.h"
#include "widgets/widget.h"
#include "widgets/widget_tree.h"

namespace orvalume::core {

// ---- timers ----------------------------------------------------------------------

int App::set_interval(double seconds, std::function<void()> callback) {
    const int id = next_timer_id_++;
    timers_.push_back(Timer{id, seconds, seconds, true, std::move(callback)});
    return id;
}

int App::set_timeout(double seconds, std::function<void()> callback) {
    const int id = next_timer_id_++;
    timers_.push_back(Timer{id, seconds, seconds, false, std::move(callback)});
    return id;
}

void App::clear_timer(int id) {
    std::erase_if(timers_, [id](const Timer& timer) { return timer.id == id; });
}

// ---- posted tasks ------------------------------------------------------------------------

void App::post(std::function<void()> task) {
    std::lock_guard lock(posted_mutex_);
    posted_tasks_.push_back(std::move(task));
}

// ---- animations ----------------------------------------------------------------------------

void App::animate(const std::shared_ptr<widgets::Widget>& widget, const std::string& property,
                  double to, double duration, bool smooth) {
    if (!widget) return;
    int from = 0;
    if (property == "x") from = widget->x();
    else if (property == "y") from = widget->y();
    else if (property == "width") from = widget->width();
    else if (property == "height") from = widget->height();
    else return;
    animator_.add(widget->id() + ":" + property, static_cast<double>(from), to, duration, smooth);
}

void apply_animations(const std::shared_ptr<widgets::Widget>& widget, widgets::Animator& animator) {
    if (!widget) return;
    auto every_child = [](const widgets::Widget& w) { return widgets::Widget::Children(w.children()); };
    widgets::for_each_pre_order(*widget, every_child, [&animator](widgets::Widget& w) {
        const std::string& id = w.id();
        // Truncated toward zero; values beyond the int range saturate (a
        // cast would be undefined there) and NaN keeps the current value.
        auto animated = [&](const char* property, int current) {
            return widgets::saturate_to_int(animator.value(id + ":" + property, current), current);
        };
        const int x = animated("x", w.x());
        const int y = animated("y", w.y());
        const int width = animated("width", w.width());
        const int height = animated("height", w.height());
        w.set_bounds(x, y, width, height);
    });
}

// ---- the frame update ------------------------------------------------------------------------

void App::update(double dt) {
    // 1. Animations advance.
    animator_.advance(dt);

    // 2. Posted tasks: take the whole list at once; tasks posted while they
    //    run wait for the next update. A task that throws ends the update;
    //    the rest of the taken list is destroyed unrun.
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(posted_mutex_);
        tasks.swap(posted_tasks_);
    }
    for (auto& task : tasks) {
        if (task) task();
    }
    tasks.clear();

    // 3. Animated geometry, every window's tree. The list is indexed, not
    //    iterated, in case a tree's widget code appends windows.
    for (std::size_t i = 0; i < windows_.size(); ++i) {
        std::shared_ptr<widgets::Container> root = windows_[i].root;
        if (root) apply_animations(root, animator_);
    }
    // Animations started from here on (by a timer below) were not applied
    // yet: they stay until an update has applied them.
    const std::uint64_t applied = animator_.added();

    // 4. Timers: count down and collect the due callbacks first, then run
    //    them from copies, so that a callback may add or clear timers freely.
    std::vector<std::function<void()>> due;
    for (std::size_t i = 0; i < timers_.size();) {
        Timer& timer = timers_[i];
        timer.remaining -= dt;
        // Due at 0 or less; a NaN countdown never is.
        if (!(timer.remaining <= 0.0)) {
            ++i;
            continue;
        }
        if (timer.callback) due.push_back(timer.callback);
        if (timer.repeat) {
            timer.remaining += timer.interval;
            ++i;
        } else {
            timers_.erase(timers_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (auto& callback : due) callback();
    due.clear();

    // 5. Finished animations go, after their end values were written in step 3.
    animator_.remove_finished(applied);
}

// ---- background tasks ------------------------------------------------------------------------

void App::run_async(std::function<void()> task, std::function<void()> on_done) {
    executor_.schedule([this, task = std::move(task), on_done = std::move(on_done)]() mutable {
        if (task) task();
        // The task may have dropped the last owner of this App, destroying it
        // on this thread: then there is nobody left to post to.
        if (async::AsyncExecutor::owner_gone()) return;
        if (on_done) post(std::move(on_done));
    });
}

}  // namespace orvalume::core
