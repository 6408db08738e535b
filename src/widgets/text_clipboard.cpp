// widgets/text_clipboard.cpp — CF_TEXT copy and paste through Win32.
#include "widgets/text_clipboard.h"

#include <cstring>

#include "platform/win32_api.h"

namespace orvalume::widgets::text_clipboard {

namespace {

// Closes the clipboard that this scope opened, on every path.
class OpenedClipboard {
public:
    OpenedClipboard() : open_(OpenClipboard(nullptr) != FALSE) {}
    ~OpenedClipboard() {
        if (open_) CloseClipboard();
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    explicit operator bool() const { return open_; }

private:
    bool open_;
};

// Owns a global memory block until the clipboard takes it.
class GlobalBlock {
public:
    explicit GlobalBlock(std::size_t bytes) : handle_(GlobalAlloc(GMEM_MOVEABLE, bytes)) {}
    ~GlobalBlock() {
        if (handle_) GlobalFree(handle_);
    }
    GlobalBlock(const GlobalBlock&) = delete;
    GlobalBlock& operator=(const GlobalBlock&) = delete;
    HGLOBAL get() const { return handle_; }
    void release() { handle_ = nullptr; }

private:
    HGLOBAL handle_;
};

}  // namespace

const char* put(std::string_view bytes) {
    OpenedClipboard clipboard;
    if (!clipboard) return "OpenClipboard failed";
    EmptyClipboard();
    GlobalBlock block(bytes.size() + 1);
    if (!block.get()) return "GlobalAlloc failed";
    auto* dst = static_cast<char*>(GlobalLock(block.get()));
    if (!dst) return "GlobalLock failed";
    if (!bytes.empty()) std::memcpy(dst, bytes.data(), bytes.size());
    dst[bytes.size()] = '\0';
    GlobalUnlock(block.get());
    if (!SetClipboardData(CF_TEXT, block.get())) return "SetClipboardData failed";
    block.release();  // the clipboard owns it now
    return nullptr;
}

std::optional<std::string> take() {
    OpenedClipboard clipboard;
    if (!clipboard) return std::nullopt;
    HANDLE data = GetClipboardData(CF_TEXT);
    if (!data) return std::string();
    // Another program's block need not be terminated: stop at its size.
    const std::size_t size = GlobalSize(data);
    const auto* src = static_cast<const char*>(GlobalLock(data));
    if (!src) return std::string();
    struct Unlock {
        HANDLE h;
        ~Unlock() { GlobalUnlock(h); }
    } unlock{data};
    const void* zero = size ? std::memchr(src, 0, size) : nullptr;
    return std::string(src, zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - src) : size);
}

}  // namespace orvalume::widgets::text_clipboard
