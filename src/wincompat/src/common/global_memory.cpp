// common/global_memory.cpp — movable global memory: a handle owns a block,
// GlobalLock counts locks and yields the bytes.
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "wincompat/kernel32.h"

namespace {

struct Block {
    std::vector<BYTE> bytes;  // at least one byte, so a lock never yields null
    std::size_t size = 0;     // as asked for
    int locks = 0;
};

struct Heap {
    std::mutex mutex;
    std::map<void*, std::unique_ptr<Block>> blocks;
};

Heap& heap() {
    static Heap h;
    return h;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT, std::size_t bytes) {
    auto block = std::make_unique<Block>();
    block->bytes.assign(bytes == 0 ? 1 : bytes, 0);  // zeroed whether or not asked
    block->size = bytes;
    void* handle = block.get();
    std::lock_guard lock(heap().mutex);
    heap().blocks.emplace(handle, std::move(block));
    return handle;
}

LPVOID GlobalLock(HGLOBAL memory) {
    std::lock_guard lock(heap().mutex);
    auto it = heap().blocks.find(memory);
    if (it == heap().blocks.end()) return nullptr;
    ++it->second->locks;
    return it->second->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL memory) {
    std::lock_guard lock(heap().mutex);
    auto it = heap().blocks.find(memory);
    if (it == heap().blocks.end() || it->second->locks == 0) return FALSE;
    return --it->second->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL memory) {
    if (memory == nullptr) return nullptr;
    std::lock_guard lock(heap().mutex);
    return heap().blocks.erase(memory) ? nullptr : memory;
}

std::size_t GlobalSize(HGLOBAL memory) {
    std::lock_guard lock(heap().mutex);
    auto it = heap().blocks.find(memory);
    return it == heap().blocks.end() ? 0 : it->second->size;
}
