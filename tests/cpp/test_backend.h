// tests/cpp/test_backend.h — the windowing backend a test runs on: our
// layer's headless backend on Linux, the system's own windows on Windows.
#pragma once

#ifndef _WIN32
#include "wincompat/testctl.h"
#endif

namespace orvalume::testing {

inline void use_test_backend() {
#ifndef _WIN32
    wct_use_headless();
#endif
}

}  // namespace orvalume::testing
