// resources_test.cpp — the search list, resolution order and private fonts.
//
// Fonts are checked by what they draw: a copy of DejaVu Serif whose family
// names were rewritten to a family no system has must draw exactly like
// DejaVu Serif while loaded, and like the fallback font once unloaded.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>
#include <iterator>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "platform/utf.h"
#include "platform/win32_api.h"
#include "resources/private_fonts.h"
#include "resources/resource_paths.h"
#include "wincompat/testctl.h"

namespace fs = std::filesystem;
using namespace orvalume::resources;

namespace {

void write_file(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A scratch directory, an empty search list and the working directory back
// as they were afterwards.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        wct_use_headless();  // no display: windows and DCs stay in memory
        clear_resource_paths();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() /
                (std::string("orvalume-res-") + info->name() + "-" + std::to_string(std::random_device{}()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        saved_cwd_ = fs::current_path();
    }
    void TearDown() override {
        fs::current_path(saved_cwd_);
        clear_resource_paths();
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    std::string dir(const std::string& name) const {
        fs::create_directories(root_ / name);
        return (root_ / name).string();
    }

    fs::path root_;
    fs::path saved_cwd_;
};

}  // namespace

TEST_F(ResourcesTest, ListKeepsEntriesInOrderWithDuplicates) {
    EXPECT_TRUE(resource_paths().empty());
    clear_resource_paths();  // on an empty list: nothing happens
    add_resource_path("a");
    add_resource_path("");
    add_resource_path("a");
    add_resource_path("/no/such/dir");
    EXPECT_EQ(resource_paths(), (std::vector<std::string>{"a", "", "a", "/no/such/dir"}));
    clear_resource_paths();
    EXPECT_TRUE(resource_paths().empty());
}

TEST_F(ResourcesTest, EmptyNameResolvesToEmpty) {
    add_resource_path("");
    add_resource_path(dir("base"));
    EXPECT_EQ(resolve_resource(""), "");
}

TEST_F(ResourcesTest, ExistingNameIsReturnedUnchangedBeforeAnyBase) {
    const std::string base = dir("base");
    write_file(fs::path(base) / "icon.png", "base copy");
    write_file(root_ / "icon.png", "cwd copy");
    add_resource_path(base);
    fs::current_path(root_);
    EXPECT_EQ(resolve_resource("icon.png"), "icon.png");
    EXPECT_EQ(resolve_resource("./icon.png"), "./icon.png");  // byte for byte
    const std::string absolute = (root_ / "icon.png").string();
    EXPECT_EQ(resolve_resource(absolute), absolute);
}

TEST_F(ResourcesTest, BasesAreTriedInOrderAndSkipDirectoriesAndMissingFiles) {
    const std::string first = dir("first");
    const std::string second = dir("second");
    const std::string third = dir("third");
    write_file(fs::path(second) / "img" / "a.png", "2");
    write_file(fs::path(third) / "img" / "a.png", "3");
    fs::create_directories(fs::path(first) / "img" / "a.png");  // a directory: passed over
    add_resource_path(dir("empty"));
    add_resource_path(first);
    add_resource_path(second);
    add_resource_path(third);
    EXPECT_EQ(resolve_resource("img/a.png"), second + "/img/a.png");
    EXPECT_EQ(resolve_resource("img/missing.png"), "img/missing.png");
    // An absolute name that does not exist replaces every base and stays as given.
    const std::string absent = (root_ / "absent.png").string();
    EXPECT_EQ(resolve_resource(absent), absent);
}

TEST_F(ResourcesTest, JoiningKeepsSeparatorsAndHandlesRelativeBasesAndNonAsciiNames) {
    const std::string base = dir("bäse");
    write_file(fs::path(base) / "ünï.png", "x");
    add_resource_path(base + "/");  // the separator is not doubled
    EXPECT_EQ(resolve_resource("ünï.png"), base + "/ünï.png");

    clear_resource_paths();
    add_resource_path("bäse");  // relative to the working directory at lookup time
    EXPECT_EQ(resolve_resource("ünï.png"), "ünï.png");
    fs::current_path(root_);
    EXPECT_EQ(resolve_resource("ünï.png"), "bäse/ünï.png");
}

TEST_F(ResourcesTest, InvalidUtf8ThrowsTheConversionError) {
    auto expect_conversion_error = [](const std::string& name, void (*call)(const std::string&)) {
        try {
            call(name);
            ADD_FAILURE() << "no error for " << ::testing::PrintToString(name);
        } catch (const fs::filesystem_error& error) {
            EXPECT_NE(std::string(error.what()).find("Cannot convert character sequence"), std::string::npos);
            EXPECT_EQ(error.code(), std::make_error_code(std::errc::illegal_byte_sequence));
        }
    };
    const std::string base = dir("base");
    add_resource_path(base);
    for (const std::string bad : {"\xff", "a\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\x80x"}) {
        expect_conversion_error(bad, [](const std::string& name) { resolve_resource(name); });
        // A base that is not valid UTF-8 is refused when it is added, so it
        // can never break a later search.
        expect_conversion_error(bad, &add_resource_path);
    }
    EXPECT_EQ(resource_paths(), std::vector<std::string>{base});
    EXPECT_EQ(resolve_resource("missing.png"), "missing.png");
    EXPECT_FALSE(load_font("missing.ttf"));
}

TEST_F(ResourcesTest, NamesHoldingNulAreNeverFound) {
    using namespace std::string_literals;
    const std::string base = dir("base");
    write_file(fs::path(base) / "a.png", "x");
    add_resource_path(base);
    ASSERT_EQ(resolve_resource("a.png"), base + "/a.png");
    // File calls would see only the part before the NUL: the name as a whole
    // names no file, so it comes back unchanged.
    for (const std::string& name : {"a.png\0junk"s, base + "/a.png\0junk"s, "a.png\0"s}) {
        EXPECT_EQ(resolve_resource(name), name) << ::testing::PrintToString(name);
    }
    clear_resource_paths();
    add_resource_path(base + "/a.png\0"s);  // no base joined with it names a file either
    EXPECT_EQ(resolve_resource("b.png"), "b.png");
}

// ---- private fonts ---------------------------------------------------------------------------

namespace {

constexpr char kSerifFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
constexpr char kFamily[] = "Orvtest Qzxw";  // as long as "DejaVu Serif": offsets stay valid

// The font file with every family-name string (ASCII and UTF-16BE) renamed.
std::string renamed_serif_font() {
    std::ifstream in(kSerifFile, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto replace_all = [&bytes](const std::string& from, const std::string& to) {
        int count = 0;
        for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size())) {
            bytes.replace(at, from.size(), to);
            ++count;
        }
        return count;
    };
    auto utf16be = [](const std::string& ascii) {
        std::string out;
        for (char c : ascii) out += std::string{'\0', c};
        return out;
    };
    const std::string family = "DejaVu Serif";
    const int renamed = replace_all(family, kFamily) + replace_all(utf16be(family), utf16be(kFamily));
    return renamed > 0 ? bytes : std::string();
}

// The pixels of a text drawn in `family` on a white memory bitmap.
std::vector<COLORREF> draw_text(const std::string& family) {
    constexpr int width = 220, height = 48;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
    const RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const auto face = orvalume::platform::to_utf16(family);
    HFONT font = CreateFontW(-28, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
    HGDIOBJ old_font = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    const char text[] = "Hamburg fy";
    TextOutA(dc, 4, 4, text, static_cast<int>(sizeof(text) - 1));
    std::vector<COLORREF> pixels;
    pixels.reserve(width * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels.push_back(GetPixel(dc, x, y));
    SelectObject(dc, old_font);
    SelectObject(dc, old_bitmap);
    DeleteObject(font);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

// Counts the calls of the broadcast wrapper and sends the broadcast.
struct CountingWrapper {
    int calls = 0;
    BroadcastWrapper wrapper() {
        return [this](void (*send)()) {
            ++calls;
            send();
        };
    }
};

// A top-level window that counts the WM_FONTCHANGE messages it receives.
std::atomic<int> font_changes{0};
std::atomic<HWND> watched_window{nullptr};

LRESULT CALLBACK font_watch_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_FONTCHANGE && hwnd == watched_window.load()) ++font_changes;
    return DefWindowProcW(hwnd, msg, wparam, lparam);
}

HWND create_watch_window() {
    static const ATOM registered = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = font_watch_proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = u"OrvalumeFontWatch";
        return RegisterClassW(&wc);
    }();
    if (!registered) return nullptr;
    return CreateWindowExW(0, u"OrvalumeFontWatch", u"font watch", WS_OVERLAPPEDWINDOW, 0, 0, 64, 64,
                           nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

TEST_F(ResourcesTest, MissingOrNonFontFilesLoadNothingAndSendNothing) {
    CountingWrapper broadcast;
    write_file(root_ / "notes.txt", "not a font");
    EXPECT_FALSE(load_font((root_ / "missing.ttf").string(), broadcast.wrapper()));
    EXPECT_FALSE(load_font((root_ / "notes.txt").string(), broadcast.wrapper()));
    EXPECT_FALSE(load_font("", broadcast.wrapper()));
    EXPECT_FALSE(unload_font((root_ / "missing.ttf").string(), broadcast.wrapper()));
    EXPECT_FALSE(unload_font((root_ / "notes.txt").string(), broadcast.wrapper()));
    EXPECT_EQ(broadcast.calls, 0);
}

TEST_F(ResourcesTest, PrivateFontIsUsableOnlyWhileLoaded) {
    const std::string font_bytes = renamed_serif_font();
    ASSERT_FALSE(font_bytes.empty()) << "DejaVu Serif's names not found in " << kSerifFile;
    const std::string fonts = dir("fonts");
    write_file(fs::path(fonts) / "private-serif.ttf", font_bytes);

    const std::vector<COLORREF> serif = draw_text("DejaVu Serif");
    const std::vector<COLORREF> fallback = draw_text("No Such Family Orvalume");
    ASSERT_NE(serif, fallback) << "the fallback font must differ from DejaVu Serif for this check";
    EXPECT_EQ(draw_text(kFamily), fallback);

    // One window of this thread, which sees the broadcast, and one of a
    // thread that never pumps messages, which must not hang load_font.
    HWND own = create_watch_window();
    ASSERT_NE(own, nullptr);
    watched_window = own;
    font_changes = 0;
    std::promise<HWND> stalled_created;
    std::promise<void> release_stalled;
    std::thread stalled([&] {
        HWND window = create_watch_window();
        stalled_created.set_value(window);
        release_stalled.get_future().wait();
        if (window) DestroyWindow(window);
    });
    const HWND stalled_window = stalled_created.get_future().get();

    CountingWrapper broadcast;
    add_resource_path(fonts);  // found through the search list
    EXPECT_TRUE(load_font("private-serif.ttf", broadcast.wrapper()));
    release_stalled.set_value();
    stalled.join();
    EXPECT_NE(stalled_window, nullptr);
    EXPECT_EQ(broadcast.calls, 1);
    EXPECT_EQ(font_changes, 1);
    EXPECT_EQ(draw_text(kFamily), serif);

    EXPECT_TRUE(unload_font("private-serif.ttf"));  // no wrapper: sent directly
    EXPECT_EQ(font_changes, 2);
    EXPECT_EQ(draw_text(kFamily), fallback);
    EXPECT_FALSE(unload_font("private-serif.ttf", broadcast.wrapper()));  // no longer loaded
    EXPECT_EQ(broadcast.calls, 1);
    EXPECT_EQ(font_changes, 2);
    watched_window = nullptr;
    DestroyWindow(own);
}
