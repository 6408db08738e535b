// gdi/bounded_file.cpp — regular-file checks and whole-file reads with a size
// bound. The file is opened without blocking (a FIFO that replaced the file
// after the check would otherwise wait for a writer) and checked again on the
// open descriptor, so what is read is what was checked.
#include "gdi/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace wincompat::gdi {

namespace {

bool is_bounded_regular(const struct stat& info) {
    return S_ISREG(info.st_mode) && static_cast<std::uint64_t>(info.st_size) <= kMaxFileBytes;
}

// An open descriptor, closed with its owner.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

bool is_bounded_regular_file(const std::string& utf8_path) {
    struct stat info {};
    return ::stat(utf8_path.c_str(), &info) == 0 && is_bounded_regular(info);
}

std::optional<std::vector<std::uint8_t>> read_bounded_file(const std::string& utf8_path) {
    if (!is_bounded_regular_file(utf8_path)) return std::nullopt;  // never opens a FIFO or device
    const Descriptor file(::open(utf8_path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !is_bounded_regular(info)) return std::nullopt;

    // Read to the end, not just st_size bytes: the file may change meanwhile,
    // but it never grows past the bound here.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > kMaxFileBytes) return std::nullopt;
            bytes.resize(bytes.size() + 4096);
        }
        const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled > kMaxFileBytes) return std::nullopt;
    bytes.resize(filled);
    return bytes;
}

}  // namespace wincompat::gdi
