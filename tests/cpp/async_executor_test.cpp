// Background tasks: the executor's threads and App::run_async, with the
// completion callback delivered through the App's update.
#include <atomic>
#include <chrono>
#include <future>
#include <latch>
#include <stdexcept>
#include <thread>

#include "app_fixture.h"
#include "async/async_executor.h"

namespace orvalume::testing {
namespace {

using core::App;

// Updates until `done` holds; a lost completion hangs here and the test
// runner's timeout reports it.
template <typename Done>
void update_until(App& app, Done done) {
    while (!done()) {
        app.update(0.016);
        std::this_thread::yield();
    }
}

TEST(RunAsync, OnDoneRunsOnTheUpdatingThreadAfterTheTaskAndEarlierPosts) {
    App app;
    std::latch release(1);
    std::atomic<bool> task_ran{false};
    std::vector<std::string> order;
    std::thread::id done_thread;
    std::thread::id task_thread;
    app.post([&] { order.push_back("posted before"); });
    app.run_async(
        [&] {
            task_thread = std::this_thread::get_id();
            release.wait();
            task_ran = true;
        },
        [&] {
            order.push_back("done");
            done_thread = std::this_thread::get_id();
        });
    app.update(0.016);  // the task still waits: only the earlier post runs
    EXPECT_EQ(order, (std::vector<std::string>{"posted before"}));
    release.count_down();
    update_until(app, [&] { return order.size() == 2; });
    EXPECT_TRUE(task_ran);
    EXPECT_EQ(order.back(), "done");
    EXPECT_EQ(done_thread, std::this_thread::get_id());
    EXPECT_NE(task_thread, std::this_thread::get_id());
}

TEST(RunAsync, ThrowingTaskPostsNothingAndTheAppKeepsWorking) {
    auto app = std::make_unique<App>();
    auto on_done_alive = std::make_shared<int>(0);
    std::atomic<int> done_runs{0};
    app->run_async([] { throw std::runtime_error("task"); }, [&, on_done_alive] { ++done_runs; });
    app->run_async([] {}, nullptr);  // no completion: nothing posted
    // A later, normal task is delivered, so the failed one's completion
    // would have arrived by then had it been posted (posts keep their order
    // only per thread, so wait on the flag of the good one).
    std::atomic<bool> good{false};
    app->run_async([] {}, [&] { good = true; });
    update_until(*app, [&] { return good.load(); });
    for (int i = 0; i < 3; ++i) app->update(0.016);
    EXPECT_EQ(done_runs, 0);
    app.reset();  // joins every task
    EXPECT_EQ(on_done_alive.use_count(), 1);  // the unposted completion was destroyed
}

TEST(RunAsync, DestroyingTheAppWaitsForASleepingTask) {
    auto app = std::make_unique<App>();
    std::latch started(1);
    std::atomic<bool> finished{false};
    auto on_done_alive = std::make_shared<int>(0);
    bool on_done_ran = false;
    app->run_async(
        [&] {
            started.count_down();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            finished = true;
        },
        [&, on_done_alive] { on_done_ran = true; });
    started.wait();
    app.reset();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(on_done_ran);
    EXPECT_EQ(on_done_alive.use_count(), 1);  // posted, then destroyed with the App
}

TEST(RunAsync, DestroyingTheAppInsideItsOwnTaskDoesNotDeadlock) {
    // The task owns the last reference to its App, as a Python task that
    // drops the last reference would.
    struct Shared {
        std::unique_ptr<App> app = std::make_unique<App>();
        std::latch destroyed{1};
        std::atomic<bool> on_done_ran{false};
        std::atomic<bool> other_finished{false};
    };
    auto shared = std::make_shared<Shared>();
    std::latch other_started(1);
    // A second task still sleeping while the App goes: it is waited for.
    shared->app->run_async(
        [shared, &other_started] {
            other_started.count_down();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            shared->other_finished = true;
        },
        nullptr);
    other_started.wait();
    shared->app->run_async(
        [shared] {
            shared->app.reset();  // ~App on its own worker thread
            shared->destroyed.count_down();
        },
        [shared] { shared->on_done_ran = true; });
    shared->destroyed.wait();
    EXPECT_FALSE(shared->app);
    EXPECT_TRUE(shared->other_finished);
    EXPECT_FALSE(shared->on_done_ran);
}

// A task that drops its App at once may run before run_async has finished
// recording it: the App must still find the task among its own and let it go.
TEST(RunAsync, AppDestroyedByATaskThatRunsAtOnceIsReleasedEveryTime) {
    struct Holder {
        std::unique_ptr<App> app = std::make_unique<App>();
    };
    for (int round = 0; round < 300; ++round) {
        auto holder = std::make_shared<Holder>();
        auto gone = std::make_shared<std::promise<void>>();
        std::future<void> released = gone->get_future();
        holder->app->run_async(
            [holder, gone] {
                holder->app.reset();
                gone->set_value();
            },
            nullptr);
        ASSERT_EQ(released.wait_for(std::chrono::seconds(5)), std::future_status::ready) << "round " << round;
    }
}

TEST(AsyncExecutor, ManyTasksRunAtOnceAndWaitAllForgetsThem) {
    async::AsyncExecutor executor;
    constexpr int tasks = 16;
    std::latch all_running(tasks);  // only reachable when every task runs at the same time
    std::atomic<int> finished{0};
    for (int i = 0; i < tasks; ++i) {
        executor.schedule([&] {
            all_running.arrive_and_wait();
            ++finished;
        });
    }
    EXPECT_EQ(executor.task_count(), static_cast<size_t>(tasks));
    executor.wait_all();
    EXPECT_EQ(finished, tasks);
    EXPECT_EQ(executor.task_count(), 0u);
    EXPECT_FALSE(async::AsyncExecutor::owner_gone());
}

}  // namespace
}  // namespace orvalume::testing
