// common/kernel32_misc.cpp — module handle, MulDiv, thread ids, tick count,
// Sleep and wcsncpy_s.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "wincompat/kernel32.h"

HMODULE GetModuleHandleW(LPCWSTR) {
    // One module: any stable non-null value identifies it.
    static int module_tag = 0;
    return reinterpret_cast<HMODULE>(&module_tag);
}

int MulDiv(int number, int numerator, int denominator) {
    // A zero divisor yields -1, as does a quotient outside int range.
    if (denominator == 0) return -1;
    // The product is taken in 64 bits, where even INT_MIN * INT_MIN fits, and divided as
    // magnitudes so rounding is symmetric: MulDiv(5, 1, 2) gives (5 + 1) / 2 = 3, and MulDiv(-5,
    // 1, 2) gives -3.
    std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    std::int64_t a = product < 0 ? -product : product;
    std::int64_t d = denominator < 0 ? -static_cast<std::int64_t>(denominator) : denominator;
    std::int64_t q = (a + d / 2) / d;  // half away from zero
    if (negative) q = -q;
    if (q > INT32_MAX || q < INT32_MIN) return -1;
    return static_cast<int>(q);
}

DWORD GetCurrentThreadId() {
    static std::atomic<DWORD> next{1};
    // Each thread takes its id on its first call, counting up from 1 in order of first calls; ids
    // are not reused.
    thread_local const DWORD id = next.fetch_add(1);
    return id;
}

DWORD GetTickCount() {
    using namespace std::chrono;
    // Milliseconds of the steady clock, truncated to 32 bits, so the count wraps.
    return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void Sleep(DWORD milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

int wcsncpy_s(WCHAR* dst, std::size_t dst_size, const WCHAR* src, std::size_t count) {
    if (dst == nullptr || dst_size == 0) return 22;  // EINVAL
    if (src == nullptr) {
        dst[0] = 0;
        return 22;
    }
    std::size_t n = 0;
    // With dst_size 4 and src "abcdef" the loop copies "abc", leaving room for the terminator;
    // with _TRUNCATE that returns STRUNCATE, otherwise dst is emptied and ERANGE returned. With
    // count 2 it copies "ab" and returns 0, since only count units were asked for.
    const std::size_t limit = count == _TRUNCATE ? SIZE_MAX : count;
    while (n < limit && src[n] != 0 && n + 1 < dst_size) {
        dst[n] = src[n];
        ++n;
    }
    const bool more = n < limit && src[n] != 0;
    dst[n] = 0;
    if (!more) return 0;
    if (count == _TRUNCATE) return STRUNCATE;
    dst[0] = 0;  // would not fit and truncation was not asked for
    return 34;   // ERANGE
}
