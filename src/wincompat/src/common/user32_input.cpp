// common/user32_input.cpp — key state as of the message being processed,
// and the pointer position.
#include "common/window_system.h"
#include "wincompat/user32.h"

using namespace wincompat;

SHORT GetKeyState(int virtual_key) {
    if (virtual_key <= 0 || virtual_key > 255) return 0;
    auto q = this_thread_queue();
    std::lock_guard lock(WindowSystem::get().mutex);
    return q->key_down[static_cast<std::size_t>(virtual_key)] ? static_cast<SHORT>(0x8000) : 0;
}

BOOL GetCursorPos(LPPOINT point) {
    if (point == nullptr) return FALSE;
    *point = backend().cursor_pos();
    return TRUE;
}
