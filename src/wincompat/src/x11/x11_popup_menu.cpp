// x11/x11_popup_menu.cpp — menu geometry, painting and its event handling.
#include "x11/x11_popup_menu.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <cairo.h>

#include <algorithm>

#include "x11/ui_text.h"
#include "x11/x11_connection.h"

namespace wincompat::x11 {
namespace {

// Rows start one pixel below the top, leaving room for the border line drawn in paint().
constexpr int item_height = 24;
constexpr int padding_x = 16;
constexpr int min_width = 120;
constexpr double font_size = ui_font_size;

}  // namespace

X11PopupMenu::X11PopupMenu(X11Connection& connection, std::vector<NativeMenuItem> items, int x, int y)
    : connection_(connection), presenter_(connection), items_(std::move(items)) {
    // Width from the widest text.
    int widest = 0;
    for (const auto& item : items_) widest = std::max(widest, ui_text_width(item.text));
    width_ = std::max(min_width, widest + 2 * padding_x);
    // Rows plus a one-pixel border above and below, e.g. three items give 74; an empty menu is
    // still 1 pixel high, a valid window size.
    height_ = std::max(1, static_cast<int>(items_.size()) * item_height + 2);

    // Keep the menu on the screen: open upwards / leftwards at the edges.
    if (x + width_ > connection_.screen_width()) x = std::max(0, x - width_);
    // Opens upwards or leftwards when it would run off the screen, e.g. y = 700 with height 74 on
    // a 720-pixel screen gives 626, never below 0.
    if (y + height_ > connection_.screen_height()) y = std::max(0, y - height_);

    Display* display = connection_.display();
    XSetWindowAttributes attributes{};
    // Override-redirect keeps the window manager from decorating or moving the menu; save_under
    // asks the server to keep what lies beneath it.
    attributes.override_redirect = True;
    attributes.save_under = True;
    attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask |
                            LeaveWindowMask;
    window_ = XCreateWindow(display, connection_.root(), x, y, static_cast<unsigned>(width_),
                            static_cast<unsigned>(height_), 0, CopyFromParent, InputOutput, CopyFromParent,
                            CWOverrideRedirect | CWSaveUnder | CWEventMask, &attributes);
    XClassHint class_hint{const_cast<char*>("orvalume-menu"), const_cast<char*>("Orvalume")};
    XSetClassHint(display, window_, &class_hint);
    const Atom type = connection_.atoms()._NET_WM_WINDOW_TYPE_POPUP_MENU;
    XChangeProperty(display, window_, connection_.atoms()._NET_WM_WINDOW_TYPE, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&type), 1);
}

// Releases the grabs taken in open() before the window goes.
X11PopupMenu::~X11PopupMenu() {
    Display* display = connection_.display();
    XUngrabPointer(display, CurrentTime);
    XUngrabKeyboard(display, CurrentTime);
    XDestroyWindow(display, window_);
    XFlush(display);
}

bool X11PopupMenu::open() {
    Display* display = connection_.display();
    XMapRaised(display, window_);
    // XSync makes the map reach the server before the grab; a grab on a window not yet viewable
    // fails. Only the pointer grab's result is returned.
    XSync(display, False);
    const int pointer = XGrabPointer(display, window_, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                                     GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    XGrabKeyboard(display, window_, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    paint();
    return pointer == GrabSuccess;
}

int X11PopupMenu::item_at(int x, int y) const {
    // Excludes the one-pixel border rows; index = (y - 1) / item_height, e.g. y = 30 gives item 1.
    if (x < 0 || x >= width_ || y < 1 || y >= height_ - 1) return -1;
    const int index = (y - 1) / item_height;
    return index < static_cast<int>(items_.size()) ? index : -1;
}

void X11PopupMenu::paint() {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_, height_);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0x2B / 255.0, 0x2B / 255.0, 0x30 / 255.0);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0x55 / 255.0, 0x55 / 255.0, 0x5C / 255.0);
    // The 0.5 offsets centre the 1-pixel stroke on pixel rows, so the border covers exactly the
    // outermost pixels.
    cairo_rectangle(cr, 0.5, 0.5, width_ - 1, height_ - 1);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const int top = 1 + static_cast<int>(i) * item_height;
        if (static_cast<int>(i) == highlighted_) {
            cairo_set_source_rgb(cr, 0x3B / 255.0, 0x82 / 255.0, 0xF6 / 255.0);
            cairo_rectangle(cr, 1, top, width_ - 2, item_height);
            cairo_fill(cr);
        }
        cairo_set_source_rgb(cr, 0.93, 0.93, 0.95);
        // Baseline font_size / 2.8 below the row's middle, roughly centring the text in the row.
        draw_ui_text(cr, items_[i].text, padding_x, top + item_height / 2.0 + font_size / 2.8);
    }
    cairo_destroy(cr);
    presenter_.present_surface(window_, surface);
    cairo_surface_destroy(surface);
}

std::optional<UINT_PTR> X11PopupMenu::handle_event(XEvent& event) {
    switch (event.type) {
        case Expose:
            if (event.xexpose.count == 0) paint();
            return std::nullopt;
        case MotionNotify: {
            const int item = item_at(event.xmotion.x, event.xmotion.y);
            if (item != highlighted_) {
                highlighted_ = item;
                paint();
            }
            return std::nullopt;
        }
        case ButtonPress:
            // A press outside the menu dismisses it; inside, the release chooses.
            if (item_at(event.xbutton.x, event.xbutton.y) < 0 &&
                (event.xbutton.x < 0 || event.xbutton.y < 0 || event.xbutton.x >= width_ || event.xbutton.y >= height_)) {
                return UINT_PTR{0};
            }
            return std::nullopt;
        case ButtonRelease: {
            // Buttons above 3 are wheel steps, which must not choose an item.
            if (event.xbutton.button > 3) return std::nullopt;  // wheel
            const int item = item_at(event.xbutton.x, event.xbutton.y);
            if (item >= 0) return items_[static_cast<std::size_t>(item)].id;
            return std::nullopt;
        }
        case KeyPress: {
            // Index 0 is the unshifted keysym, so modifiers do not change the keys.
            const KeySym key = XLookupKeysym(&event.xkey, 0);
            const int count = static_cast<int>(items_.size());
            if (key == XK_Escape) return UINT_PTR{0};
            // Enter chooses only when some item is highlighted; otherwise it is ignored.
            if ((key == XK_Return || key == XK_KP_Enter) && highlighted_ >= 0) {
                return items_[static_cast<std::size_t>(highlighted_)].id;
            }
            if (count > 0 && (key == XK_Down || key == XK_Up)) {
                // From no highlight, Down gives the first item and Up the last; both wrap, e.g.
                // with 3 items Down from 2 gives 0.
                highlighted_ = key == XK_Down ? (highlighted_ + 1) % count : (highlighted_ <= 0 ? count - 1 : highlighted_ - 1);
                paint();
            }
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace wincompat::x11
