// tests/cpp/test_backend.h — the windowing backend a test runs on: our
// layer's headless backend on Linux, the system's own windows on Windows.
#pragma once

#ifndef _WIN32
#include "wincompat/testctl.h"
#endif

// Skips the rest of a test on Windows, where the system behaves otherwise
// for the reason given (the difference is recorded there, not hidden).
#ifdef _WIN32
#define ORVALUME_SKIP_ON_WINDOWS(reason) GTEST_SKIP() << "differs on Windows: " << reason
#else
#define ORVALUME_SKIP_ON_WINDOWS(reason) static_cast<void>(0)
#endif

namespace orvalume::testing {

inline void use_test_backend() {
#ifndef _WIN32
    wct_use_headless();
#endif
}

}  // namespace orvalume::testing
