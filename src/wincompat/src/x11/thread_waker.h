// x11/thread_waker.h — one wake-up pipe per thread that waits for input.
//
// A thread sleeping in poll() on the X connection must also wake when
// another thread posts it a message (or a test injects input). Each waiting
// thread owns a non-blocking pipe, created on its first wait and closed when
// the thread ends; wake(thread) writes a byte into that thread's pipe.
#pragma once

#include "wincompat/types.h"

namespace wincompat::x11 {

// The read end of the calling thread's wake pipe (created on first use).
int current_thread_wake_fd();
// Empties the calling thread's wake pipe after poll() reported it readable.
void drain_current_thread_wake_fd();
// Wakes the thread with this GetCurrentThreadId() if it waits (or makes its
// next wait return at once).
void wake_thread(DWORD thread);

}  // namespace wincompat::x11
