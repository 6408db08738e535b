// Background tasks: the executor's threads and App::run_async, with the
// completion callback delivered through the App's update.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "app_fixture.h"
#include "test_latch.h"
#include "async/async_executor.h"

namespace orvalume::testing {
namespace {

using core::App;

// Memory mappings of this process, from /proc (0 where there is none). A
// thread that has ended but was never joined keeps its stack mapped.
int mapping_count() {
    std::ifstream maps("/proc/self/maps");
    int count = 0;
    for (std::string line; std::getline(maps, line);) ++count;
    return count;
}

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
    Latch release(1);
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
    Latch started(1);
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
        Latch destroyed{1};
        std::atomic<bool> on_done_ran{false};
        std::atomic<bool> other_finished{false};
    };
    auto shared = std::make_shared<Shared>();
    Latch other_started(1);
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

TEST(RunAsync, ATaskThatDestroysItsAppAtOnceFindsItsOwnRecord) {
    // The task runs before run_async has returned: its App's destruction
    // looks for the task's own record while it is being made.
    struct Shared {
        std::unique_ptr<App> app = std::make_unique<App>();
        Latch destroyed{1};
    };
    for (int i = 0; i < 200; ++i) {
        auto shared = std::make_shared<Shared>();
        App& app = *shared->app;
        app.run_async(
            [shared] {
                shared->app.reset();
                shared->destroyed.count_down();
            },
            nullptr);
        shared->destroyed.wait();
        EXPECT_FALSE(shared->app);
    }
}

TEST(AsyncExecutor, ManyTasksRunAtOnceAndWaitAllForgetsThem) {
    async::AsyncExecutor executor;
    constexpr int tasks = 16;
    Latch all_running(tasks);  // only reachable when every task runs at the same time
    Latch counted(1);
    std::atomic<int> finished{0};
    for (int i = 0; i < tasks; ++i) {
        executor.schedule([&] {
            all_running.arrive_and_wait();
            counted.wait();
            ++finished;
        });
    }
    all_running.wait();
    EXPECT_EQ(executor.task_count(), static_cast<size_t>(tasks));
    counted.count_down();
    executor.wait_all();
    EXPECT_EQ(finished, tasks);
    EXPECT_EQ(executor.task_count(), 0u);
    EXPECT_FALSE(async::AsyncExecutor::owner_gone());
}

TEST(AsyncExecutor, FinishedWorkersAreJoinedAndReleasedWhileItLives) {
    async::AsyncExecutor executor;
    const int mappings_before = mapping_count();
    auto held = std::make_shared<int>(0);  // what every piece of work holds
    int most_kept = 0;
    int most_mappings = 0;
    constexpr int tasks = 5000;
    for (int i = 0; i < tasks; ++i) {
        Latch ran(1);
        executor.schedule([&ran, held] { ran.count_down(); });
        ran.wait();
        most_kept = std::max(most_kept, static_cast<int>(executor.task_count()));
        most_mappings = std::max(most_mappings, mapping_count() - mappings_before);
    }
    // Only the few that are still ending and the last one that ended are
    // kept. Each ending thread joins the one that ended before it, so on a
    // loaded machine a run of threads that are still exiting can be alive at
    // once, and the allocator adds arenas per core: a few hundred mappings.
    // One kept thread (two mappings) per task would pass 10,000.
    EXPECT_LE(most_kept, 8);
    EXPECT_LE(most_mappings, tasks / 5);
    executor.wait_all();
    EXPECT_EQ(executor.task_count(), 0u);
    EXPECT_EQ(held.use_count(), 1);  // every piece of work was destroyed
}

TEST(AsyncExecutor, WaitingForRunningTasksCoversEveryExecutorAndTasksStartedMeanwhile) {
    async::AsyncExecutor first;
    auto second = std::make_unique<async::AsyncExecutor>();
    std::atomic<int> ended{0};
    Latch started(2);
    first.schedule([&] {
        started.count_down();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ++ended;
    });
    second->schedule([&] {
        started.count_down();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // A follow-up started while the waiter waits is waited for too.
        second->schedule([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
            ++ended;
        });
        ++ended;
    });
    started.wait();
    async::AsyncExecutor::wait_for_running_tasks();
    EXPECT_EQ(ended, 3);
    EXPECT_EQ(async::AsyncExecutor::running_tasks(), 0u);
}

}  // namespace
}  // namespace orvalume::testing
