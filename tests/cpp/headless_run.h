// tests/cpp/headless_run.h — whole runs of an App on the headless backend:
// its windows in creation order, closing them all, and the fixture.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/win32_api.h"
#include "wincompat/testctl.h"

namespace orvalume::testing {

// The native windows of the headless backend, in creation order.
inline HWND window(int index) { return wct_window_at(index); }

// Asks every open window to close. The requests are queued: the windows go
// when the loop handles them, and the last one ends the run with 0.
inline void close_all() {
    std::vector<HWND> open;
    for (int i = 0; i < wct_window_count(); ++i) open.push_back(wct_window_at(i));
    for (HWND hwnd : open) wct_close(hwnd);
}

// Whole runs on the headless backend. Windows are driven from inside the run
// (timers, posted tasks) or from a second thread; both inject input through
// the test-control API, which queues it on the UI thread.
class HeadlessRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() { wct_use_headless(); }
    void TearDown() override { wct_reset(); }
};

}  // namespace orvalume::testing
