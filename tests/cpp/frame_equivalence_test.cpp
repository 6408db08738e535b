// frame_equivalence_test.cpp — what a window shows is always what a full
// repaint of its frame gives, although frames that repeat the last one are
// neither drawn nor presented: an App's window driven frame by frame as a run
// drives it (frame callback, window procedure, renderer), through random
// changes of every kind and through everything the window system does to a
// window, checked after each frame against a renderer that never drew before.
#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/clock.h"
#include "core/frame_clock.h"
#include "core/window_frame.h"
#include "graphics/image.h"
#include "graphics/renderer.h"
#include "headless_loop_fixture.h"
#include "image_test_files.h"
#include "platform/utf.h"
#include "widgets/button.h"
#include "widgets/canvas.h"
#include "widgets/checkbox.h"
#include "widgets/dropdown.h"
#include "widgets/image_widget.h"
#include "widgets/label.h"
#include "widgets/list_view.h"
#include "widgets/progress_bar.h"
#include "widgets/radio_button.h"
#include "widgets/scroll_view.h"
#include "widgets/slider.h"
#include "widgets/tabs.h"
#include "widgets/text_area.h"
#include "widgets/text_box.h"
#include "widgets/widget_tree.h"

namespace orvalume::testing {
namespace {

using core::App;
using graphics::Color;
using Pixels = std::vector<std::uint32_t>;

constexpr int kWidth = 320, kHeight = 240;
constexpr UINT_PTR kFrameTimer = 1;

Pixels shown(HWND hwnd) {
    Pixels pixels(static_cast<std::size_t>(wct_read_pixels(hwnd, nullptr, 0)));
    wct_read_pixels(hwnd, pixels.data(), static_cast<int>(pixels.size()));
    return pixels;
}

// Where two frames of `width` pixels a row differ: none when they are the
// same, else how many pixels and the first one, for a readable failure.
::testing::AssertionResult same_pixels(const Pixels& got, const Pixels& want, int width) {
    if (got == want) return ::testing::AssertionSuccess();
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << got.size() << " pixels shown, " << want.size() << " repainted";
    std::size_t count = 0, first = 0;
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (got[i] == want[i]) continue;
        if (count++ == 0) first = i;
    }
    return ::testing::AssertionFailure() << count << " pixels differ, the first at (" << first % width << ", "
                                         << first / width << "): shown " << std::hex << got[first] << ", repainted "
                                         << want[first];
}

// Window 0 of an App on a native window with its renderer, connected as a
// run connects them, whose frames come only when the test asks for one.
class FrameDriven : public HeadlessLoopTest {
protected:
    void SetUp() override {
        HeadlessLoopTest::SetUp();
        app_.set_size(kWidth, kHeight);
    }

    // Builds window 0, opens it with everything connected and shows it
    // (which paints the first frame).
    void start(std::function<void()> build) {
        app_.set_window_builder(std::move(build));
        app_.build_window(0);
        window_ = &open(app_.window_spec(0));
        hwnd_ = window_->hwnd();
        KillTimer(hwnd_, kFrameTimer);  // frames when the test asks only
        ASSERT_TRUE(renderer_.initialize(hwnd_));
        App* app = &app_;
        window_->set_on_paint([this](void* hdc) {
            core::run_window_frame(app_, renderer_, *window_, clock_, 0, hdc);
        });
        window_->set_on_mouse_button([app](int x, int y, bool down) { app->on_mouse_button(x, y, down, 0); });
        window_->set_on_mouse_move([app](int x, int y) { app->on_mouse_move(x, y, 0); });
        window_->set_on_mouse_wheel([app](int x, int y, int delta) { app->on_mouse_wheel(x, y, delta, 0); });
        window_->set_on_key_down([app](int vk) { app->on_key_down(vk, 0); });
        window_->set_on_char([app](unsigned ch) { app->on_char(ch, 0); });
        window_->set_on_resize([app](int w, int h) { app->on_resize(w, h, 0); });
        reference_ = open(app_.window_spec(0)).hwnd();
        KillTimer(reference_, kFrameTimer);
        window_->show();
    }

    // One frame, as the frame timer asks for it; what it presented.
    long frame() {
        const long before = wct_present_count(hwnd_);
        PostMessageW(hwnd_, WM_TIMER, kFrameTimer, 0);
        pump();
        return wct_present_count(hwnd_) - before;
    }

    // What a renderer that never drew before shows for the App's window as
    // it is now, every widget painted, also those the frames leave out.
    Pixels full_repaint() {
        int w = 0, h = 0, rw = 0, rh = 0;
        wct_get_client_size(hwnd_, &w, &h);
        wct_get_client_size(reference_, &rw, &rh);
        if (rw != w || rh != h) {
            wct_resize(reference_, w, h);
            MSG msg{};
            while (PeekMessageW(&msg, reference_, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        }
        graphics::Renderer fresh;
        fresh.initialize(reference_);
        fresh.begin_frame(nullptr);
        fresh.clear(Color{24, 24, 28, 255});
        widgets::TreeWalkRoom room;
        widgets::paint_tree(*app_.window_spec(0).root, fresh, room, widgets::Culling::none);
        fresh.end_frame();
        return shown(reference_);
    }

    int client_width() const {
        int w = 0, h = 0;
        wct_get_client_size(hwnd_, &w, &h);
        return w;
    }

    App app_;
    platform::Window* window_ = nullptr;
    HWND hwnd_ = nullptr;
    HWND reference_ = nullptr;
    graphics::Renderer renderer_;
    core::FrameClock clock_{core::now_seconds()};
};

// Everything the window system does to a window that makes it lose or need
// its pixels again, with a tree that never changes: the next frame shows the
// whole frame again.
TEST_F(FrameDriven, AfterWhatTheWindowSystemDoesTheWindowShowsItsFrame) {
    start([this] {
        app_.add_widget(std::make_shared<widgets::Button>("press"), nullptr);
        app_.add_widget(std::make_shared<widgets::Label>("a label"), nullptr);
    });
    EXPECT_GE(wct_present_count(hwnd_), 1) << "showing the window paints its first frame";
    EXPECT_TRUE(same_pixels(shown(hwnd_), full_repaint(), client_width()));
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"uncovered", [this] { wct_expose(hwnd_); }},
        // Without asking for erasing, as a system may do: the window did not
        // invalidate itself, so the paint means the pixels are wanted back.
        {"invalidated from outside", [this] { InvalidateRect(hwnd_, nullptr, FALSE); }},
        {"minimised and restored", [this] {
             wct_minimize(hwnd_);
             pump();
             EXPECT_EQ(frame(), 0) << "nothing is painted while minimised";
             wct_restore(hwnd_);
         }},
        {"resized", [this] { wct_resize(hwnd_, kWidth + 40, kHeight - 30); }},
        {"resized back", [this] { wct_resize(hwnd_, kWidth, kHeight); }},
        {"fonts changed", [this] { SendMessageW(hwnd_, WM_FONTCHANGE, 0, 0); }},
        {"theme changed", [this] { app_.set_theme(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(frame(), 0) << "an idle frame before";
        const long before = wct_present_count(hwnd_);
        c.act();
        pump();  // a paint the window system asks for comes here
        frame();
        EXPECT_GT(wct_present_count(hwnd_), before);
        EXPECT_TRUE(same_pixels(shown(hwnd_), full_repaint(), client_width()));
    }
}

// Random changes of every kind, a frame after each, and after each frame the
// window shows what a full repaint gives. A step that changes nothing
// presents nothing.
TEST_F(FrameDriven, RandomChangesAlwaysShowWhatAFullRepaintGives) {
    const std::string picture_a = image_test::write_png("equivalence_a.png", 6, 4, Color{200, 30, 40, 255});
    const std::string picture_b =
        image_test::write_png("equivalence_b.png", 6, 4, Color{30, 40, 200, 255}, Color{250, 250, 20, 255}, 3);
    std::vector<std::shared_ptr<widgets::Widget>> all;
    std::vector<std::shared_ptr<widgets::Widget>> texts;
    std::shared_ptr<widgets::Canvas> canvas;
    std::shared_ptr<widgets::Image> image;
    std::shared_ptr<widgets::ScrollView> view;
    start([&] {
        auto root = app_.window_spec(0).root;
        root->set_layout(widgets::Container::LayoutMode::None);
        auto add = [&](std::shared_ptr<widgets::Widget> w, int x, int y, int width, int height,
                       std::shared_ptr<widgets::Widget> parent = nullptr) {
            app_.add_widget(w, parent);
            w->set_bounds(x, y, width, height);
            all.push_back(w);
            return w;
        };
        texts.push_back(add(std::make_shared<widgets::Label>("label"), 10, 10, 120, 24));
        texts.push_back(add(std::make_shared<widgets::Button>("button"), 140, 8, 120, 36));
        texts.push_back(add(std::make_shared<widgets::Checkbox>("check"), 10, 50, 120, 28));
        texts.push_back(add(std::make_shared<widgets::TextBox>("text"), 140, 50, 160, 40));
        add(std::make_shared<widgets::Slider>(0.0, 10.0, 3.0), 10, 96, 140, 30);
        texts.push_back(add(std::make_shared<widgets::RadioButton>("radio", "g", true), 260, 10, 60, 24));
        add(std::make_shared<widgets::ProgressBar>(0.4), 160, 100, 140, 16);
        add(std::make_shared<widgets::Dropdown>(std::vector<std::string>{"one", "two", "three"}, 0), 10, 132, 150, 36);
        add(std::make_shared<widgets::TextArea>("two\nlines"), 170, 126, 140, 60);
        add(std::make_shared<widgets::ListView>(std::vector<std::string>{"a", "b", "c", "d"}), 330, 10, 120, 90);
        view = std::static_pointer_cast<widgets::ScrollView>(add(std::make_shared<widgets::ScrollView>(), 10, 176, 150, 60));
        for (int i = 0; i < 6; ++i) {
            texts.push_back(add(std::make_shared<widgets::Button>("row " + std::to_string(i)), 12, 178 + 30 * i, 120, 26, view));
        }
        canvas = std::static_pointer_cast<widgets::Canvas>(add(std::make_shared<widgets::Canvas>(), 170, 190, 140, 70));
        image = std::static_pointer_cast<widgets::Image>(add(std::make_shared<widgets::Image>(picture_a), 250, 60, 60, 40));
        auto tabs = std::static_pointer_cast<widgets::Tabs>(add(std::make_shared<widgets::Tabs>(), 330, 120, 200, 110));
        app_.add_widget(std::make_shared<widgets::Label>("page one"), tabs->tab("one"));
        app_.add_widget(std::make_shared<widgets::Button>("page two"), tabs->tab("two"));
    });

    std::mt19937 random(20251215);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    auto any_of = [&](const auto& list) { return list[static_cast<std::size_t>(pick(0, static_cast<int>(list.size()) - 1))]; };
    auto colour = [&] { return Color{static_cast<std::uint8_t>(pick(0, 255)), static_cast<std::uint8_t>(pick(0, 255)),
                                     static_cast<std::uint8_t>(pick(0, 255)), 255}; };
    // Some of the same length, so that only their bytes differ; some long
    // enough to run far beyond their boxes.
    const std::vector<std::string> words = {"",     "a",         "word",         "ward", "\xC3\xA9t\xC3\xA9",
                                            "two words", "a much longer line of text than its box holds"};
    // A coordinate along a side of `extent` pixels for something `size`
    // long: mostly inside, often just across or just beyond an edge.
    auto place = [&](int extent, int size) {
        switch (pick(0, 4)) {
            case 0:
            case 1: return pick(-size - 60, -size + 10);  // near the start, just across or beyond
            case 2:
            case 3: return pick(extent - 10, extent + 60);  // near the end
            default: return pick(0, std::max(0, extent - size));
        }
    };
    for (int step = 0; step < 800; ++step) {
        // Moves, styles and texts (which decide what is left out) come
        // twice as often as the rest.
        const int often[] = {2, 3, 16};
        const int roll = pick(0, 19);
        const int kind = roll < 17 ? roll : often[roll - 17];
        SCOPED_TRACE("step " + std::to_string(step) + ", change " + std::to_string(kind));
        int width = 0, height = 0;
        wct_get_client_size(hwnd_, &width, &height);
        switch (kind) {
            case 0: break;  // nothing changes
            case 1: any_of(texts)->set_text(any_of(words)); break;
            case 2: {
                widgets::Style& style = any_of(all)->style();
                switch (pick(0, 3)) {
                    case 0: style.background = colour(); break;
                    case 1: style.border_color = colour(); break;
                    case 2: style.border_width = pick(0, 9); break;  // wide pens reach outside the box
                    default: style.font_size = pick(6, 40); break;
                }
                break;
            }
            case 3: {
                auto w = any_of(all);
                // Often too low for its knob, box or text, which then reach out of it.
                const int heights[] = {0, 1, 3, 8, 14, 20, 40};
                if (pick(0, 1) == 0) w->set_size(pick(0, 200), heights[pick(0, 6)]);
                const bool shows_text = std::find(texts.begin(), texts.end(), w) != texts.end();
                if (shows_text && pick(0, 1) == 0) w->set_text(words.back());  // runs far beyond its box
                w->set_position(place(width, w->width()), place(height, w->height()));
                break;
            }
            case 16: {  // one byte of a text, its length kept
                auto w = any_of(texts);
                std::string text = w->text();
                if (!text.empty()) text[static_cast<std::size_t>(pick(0, static_cast<int>(text.size()) - 1))] = static_cast<char>(pick('a', 'z'));
                w->set_text(text);
                break;
            }
            case 4: wct_mouse_move(hwnd_, pick(0, kWidth), pick(0, kHeight)); break;
            case 5: {
                const int x = pick(0, kWidth), y = pick(0, kHeight);
                wct_mouse_button(hwnd_, x, y, 0, 1);
                wct_mouse_button(hwnd_, x, y, 0, 0);
                break;
            }
            case 6: wct_type_text(hwnd_, any_of(words).c_str()); break;
            case 7: {
                const int keys[] = {VK_TAB, VK_LEFT, VK_RIGHT, VK_BACK, VK_HOME, VK_END};
                const int vk = keys[pick(0, 5)];
                wct_key(hwnd_, vk, 1);
                wct_key(hwnd_, vk, 0);
                break;
            }
            case 8: wct_mouse_wheel(hwnd_, view->x() + 20, view->y() + 20, pick(0, 1) ? 120 : -120, pick(0, 4) == 0); break;
            case 9: {
                const char* properties[] = {"x", "y", "width", "height"};
                app_.animate(any_of(all), properties[pick(0, 3)], pick(-50, 300), 0.001 * pick(0, 5), pick(0, 1) == 1);
                break;
            }
            case 10:
                switch (pick(0, 4)) {
                    case 0: canvas->draw_line(pick(-10, 150), pick(-10, 80), pick(-10, 150), pick(-10, 80), colour(), pick(0, 4)); break;
                    case 1: canvas->draw_rect(pick(-10, 150), pick(-10, 80), pick(0, 60), pick(0, 40), colour(), pick(0, 12), pick(0, 1) == 1, pick(1, 3)); break;
                    case 2: canvas->draw_circle(pick(0, 140), pick(0, 70), pick(0, 30), colour(), pick(0, 1) == 1, pick(1, 3)); break;
                    case 3: canvas->draw_text(pick(0, 120), pick(0, 60), any_of(words), colour()); break;
                    default: canvas->clear(); break;
                }
                break;
            case 11:
                if (pick(0, 1)) image->set_source(pick(0, 1) ? picture_a : picture_b);
                else if (image->image()) image->image()->load(platform::to_utf16(pick(0, 1) ? picture_a : picture_b));
                break;
            case 12: app_.set_theme(pick(0, 1) == 1); break;
            case 13: wct_expose(hwnd_); break;
            case 14: wct_resize(hwnd_, pick(120, 480), pick(100, 360)); break;
            default:
                wct_minimize(hwnd_);
                pump();
                frame();
                wct_restore(hwnd_);
                break;
        }
        pump();  // the input and the window system's messages
        const bool still = kind == 0 && app_.animator().empty();
        const long presented = frame();
        if (still) {
            EXPECT_EQ(presented, 0) << "an unchanged frame is not presented";
        }
        ASSERT_TRUE(same_pixels(shown(hwnd_), full_repaint(), client_width()));
    }
}

}  // namespace
}  // namespace orvalume::testing
