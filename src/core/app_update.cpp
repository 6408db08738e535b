// app_update.cpp — timers, posted tasks, animations, the per-frame update and
// background tasks.
#include <algorithm>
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
    // Ids grow with creation, and the list keeps creation order.
    const auto it = std::lower_bound(timers_.begin(), timers_.end(), id,
                                     [](const Timer& timer, int wanted) { return timer.id < wanted; });
    if (it == timers_.end() || it->id != id || it->cleared) return;
    it->cleared = true;
    it->callback = nullptr;  // released now, as a removal releases it
    if (++cleared_timers_ * 2 > timers_.size()) drop_cleared_timers();
}

void App::drop_cleared_timers() {
    if (cleared_timers_ == 0) return;
    std::erase_if(timers_, [](const Timer& timer) { return timer.cleared; });
    cleared_timers_ = 0;
}

const std::vector<Timer>& App::timers() {
    drop_cleared_timers();
    return timers_;
}

// ---- posted tasks ------------------------------------------------------------------------

void App::post(std::function<void()> task) {
    {
        std::lock_guard lock(posted_mutex_);
        posted_tasks_.push_back(std::move(task));
    }
    // The first post since the last update asks for the next one; the
    // others find it asked for already.
    if (wake_requested_.exchange(true)) return;
    std::lock_guard lock(wake_mutex_);
    if (post_wake_) post_wake_();
}

void App::set_post_wake(std::function<void()> wake) {
    std::lock_guard lock(wake_mutex_);
    post_wake_ = std::move(wake);
    // Whatever was posted before is taken at the run's first update; the
    // next post asks again.
    wake_requested_ = false;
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
    // Without animations every widget would get its own bounds back.
    if (!widget || animator.empty()) return;
    auto every_child = [](const widgets::Widget& w) { return widgets::Widget::Children(w.children()); };
    widgets::for_each_pre_order(*widget, every_child, [&animator](widgets::Widget& w) {
        const std::string& id = w.id();
        // The key id + ":" + property, looked up without building it.
        // Truncated toward zero; values beyond the int range saturate (a
        // cast would be undefined there) and NaN keeps the current value.
        auto animated = [&](widgets::Geometry property, int current) {
            return widgets::saturate_to_int(animator.geometry_value(id, property, current), current);
        };
        const int x = animated(widgets::Geometry::x, w.x());
        const int y = animated(widgets::Geometry::y, w.y());
        const int width = animated(widgets::Geometry::width, w.width());
        const int height = animated(widgets::Geometry::height, w.height());
        w.set_bounds(x, y, width, height);
    });
}

// ---- the frame update ------------------------------------------------------------------------

void App::update(double dt) {
    // 1. Animations advance.
    animator_.advance(dt);

    // 2. Posted tasks: take the whole list at once; tasks posted while they
    //    run wait for the next update. A task that throws ends the update;
    //    the rest of the taken list is destroyed unrun. The list is swapped
    //    with an empty one that has the room of an earlier list.
    wake_requested_ = false;  // posts from here on ask for the next update
    std::vector<std::function<void()>> tasks = std::move(posted_spare_);
    tasks.clear();
    {
        std::lock_guard lock(posted_mutex_);
        tasks.swap(posted_tasks_);
    }
    for (auto& task : tasks) {
        if (task) task();
    }
    tasks.clear();
    posted_spare_ = std::move(tasks);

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
    //    One pass keeps the list compact: fired one-shot timers and cleared
    //    timers leave it, the others move up in order.
    std::vector<std::function<void()>> due = std::move(due_spare_);
    due.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        Timer& timer = timers_[i];
        if (timer.cleared) continue;
        timer.remaining -= dt;
        // Due at 0 or less; a NaN countdown never is.
        if (timer.remaining <= 0.0) {
            if (!timer.repeat) {
                // Erased: its callback goes to the due list itself.
                if (timer.callback) due.push_back(std::move(timer.callback));
                continue;
            }
            if (timer.callback) due.push_back(timer.callback);
            timer.remaining += timer.interval;
        }
        if (kept != i) timers_[kept] = std::move(timer);
        ++kept;
    }
    timers_.erase(timers_.begin() + static_cast<std::ptrdiff_t>(kept), timers_.end());
    cleared_timers_ = 0;
    for (auto& callback : due) callback();
    due.clear();
    due_spare_ = std::move(due);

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
