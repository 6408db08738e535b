// x11/x11_message_box.cpp — the dialog's layout, painting and events.
#include "x11/x11_message_box.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <cairo.h>

#include <algorithm>

#include "x11/ui_text.h"
#include "x11/x11_connection.h"

namespace wincompat::x11 {
namespace {

// Spacing around the text block and below the button row; the width and height below are built
// from it.
constexpr int margin = 20;
constexpr int line_height = 20;
constexpr int button_w = 88, button_h = 28, button_gap = 10;
constexpr double font_size = ui_font_size;

// Strips one trailing '\r' from each line so CRLF text splits like LF text, e.g. "a\r\nb\n" gives
// "a", "b" and a final empty line; an empty text still gives one empty line.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const auto end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

X11MessageBox::X11MessageBox(X11Connection& connection, const std::string& caption, const std::string& text,
                             UINT type)
    : connection_(connection), presenter_(connection), lines_(split_lines(text)) {
    // Only the low four bits pick the button set; any other type gets a single OK. The Yes/No case
    // leaves cancel_result_ empty, so Esc and the close request give no answer there.
    switch (type & 0x0F) {
        case MB_OKCANCEL:
            buttons_ = {{"OK", IDOK}, {"Cancel", IDCANCEL}};
            cancel_result_ = IDCANCEL;
            break;
        case MB_YESNO:
            buttons_ = {{"Yes", IDYES}, {"No", IDNO}};
            break;
        default:
            buttons_ = {{"OK", IDOK}};
            cancel_result_ = IDOK;
            break;
    }

    // Example: a widest line of 300 px gives 340. The lower bound for two buttons is max(260, 186
    // + 40) = 260, and the upper bound is the screen width minus 40 (at least 260), so 340 stands
    // on any screen wider than 380.
    int widest = 0;
    for (const auto& line : lines_) widest = std::max(widest, ui_text_width(line));
    const int buttons_width = static_cast<int>(buttons_.size()) * (button_w + button_gap) - button_gap;
    width_ = std::clamp(widest + 2 * margin, std::max(260, buttons_width + 2 * margin),
                        std::max(260, connection_.screen_width() - 40));
    // Top margin, one row per line, a margin, the button row, the bottom margin: two lines give 20
    // + 40 + 20 + 28 + 20 = 128.
    height_ = margin + static_cast<int>(lines_.size()) * line_height + margin + button_h + margin;
    // Buttons are right-aligned: the first starts buttons_width left of the right margin, and each
    // next one is button_w + button_gap further right. The last ends exactly at width_ - margin,
    // all margin above the bottom edge.
    int x = width_ - margin - buttons_width;
    for (auto& button : buttons_) {
        button.x = x;
        button.y = height_ - margin - button_h;
        button.w = button_w;
        button.h = button_h;
        x += button_w + button_gap;
    }

    Display* display = connection_.display();
    XSetWindowAttributes attributes{};
    // With no background the server does not clear the window before Expose; paint() covers every
    // pixel anyway.
    attributes.background_pixmap = None;
    attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask |
                            StructureNotifyMask;
    // Centred horizontally and a third of the way down, clamped at 0 so a box larger than the
    // screen starts at its edge.
    const int left = std::max(0, (connection_.screen_width() - width_) / 2);
    const int top = std::max(0, (connection_.screen_height() - height_) / 3);
    window_ = XCreateWindow(display, connection_.root(), left, top, static_cast<unsigned>(width_),
                            static_cast<unsigned>(height_), 0, CopyFromParent, InputOutput, CopyFromParent,
                            CWBackPixmap | CWEventMask, &attributes);
    const Atoms& atoms = connection_.atoms();
    // Registering WM_DELETE_WINDOW makes the window manager send a ClientMessage on close instead
    // of ending the connection; handle_event turns it into cancel_result_.
    Atom protocols[] = {atoms.WM_DELETE_WINDOW};
    XSetWMProtocols(display, window_, protocols, 1);
    XClassHint class_hint{const_cast<char*>("orvalume-message-box"), const_cast<char*>("Orvalume")};
    XSetClassHint(display, window_, &class_hint);
    XSizeHints hints{};
    // Equal minimum and maximum sizes keep the window at the computed size, so the fixed button
    // positions stay valid.
    hints.flags = PPosition | PMinSize | PMaxSize;
    hints.x = left;
    hints.y = top;
    hints.min_width = hints.max_width = width_;
    hints.min_height = hints.max_height = height_;
    XSetWMNormalHints(display, window_, &hints);
    // The caption's UTF-8 bytes go into both _NET_WM_NAME and WM_NAME, typed UTF8_STRING.
    const auto* bytes = reinterpret_cast<const unsigned char*>(caption.data());
    XChangeProperty(display, window_, atoms._NET_WM_NAME, atoms.UTF8_STRING, 8, PropModeReplace, bytes,
                    static_cast<int>(caption.size()));
    XChangeProperty(display, window_, XA_WM_NAME, atoms.UTF8_STRING, 8, PropModeReplace, bytes,
                    static_cast<int>(caption.size()));
    const Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(display, window_, atoms._NET_WM_WINDOW_TYPE, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dialog), 1);
}

// The flush sends the destroy request at once, since the modal loop may issue no further requests.
X11MessageBox::~X11MessageBox() {
    XDestroyWindow(connection_.display(), window_);
    XFlush(connection_.display());
}

void X11MessageBox::show() {
    XMapRaised(connection_.display(), window_);
    XFlush(connection_.display());
}

// Half-open rectangles, so adjacent pixels belong to at most one button; -1 when no button is hit.
int X11MessageBox::button_at(int x, int y) const {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const Button& b = buttons_[i];
        if (x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h) return static_cast<int>(i);
    }
    return -1;
}

// Each paint renders the whole dialog into a fresh image and presents it; line i has its baseline
// at margin + i * line_height + font_size.
void X11MessageBox::paint() {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_, height_);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0x28 / 255.0, 0x2C / 255.0, 0x34 / 255.0);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.92, 0.92, 0.94);
    for (std::size_t i = 0; i < lines_.size(); ++i)
        draw_ui_text(cr, lines_[i], margin, margin + static_cast<double>(i) * line_height + font_size);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const Button& b = buttons_[i];
        const bool hot = static_cast<int>(i) == hovered_;
        cairo_set_source_rgb(cr, hot ? 0x3B / 255.0 : 0x3A / 255.0, hot ? 0x82 / 255.0 : 0x3E / 255.0,
                             hot ? 0xF6 / 255.0 : 0x48 / 255.0);
        cairo_rectangle(cr, b.x, b.y, b.w, b.h);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.95, 0.95, 0.97);
        // Centred horizontally by the measured width; font_size / 2.8 below the button's middle
        // puts the baseline roughly mid-height.
        draw_ui_text(cr, b.label, b.x + (b.w - ui_text_width(b.label)) / 2.0, b.y + b.h / 2.0 + font_size / 2.8);
    }
    cairo_destroy(cr);
    presenter_.present_surface(window_, surface);
    cairo_surface_destroy(surface);
}

std::optional<int> X11MessageBox::handle_event(XEvent& event) {
    switch (event.type) {
        case Expose:
            // Only the last Expose of a series repaints, and it repaints everything.
            if (event.xexpose.count == 0) paint();
            return std::nullopt;
        case MotionNotify: {
            const int button = button_at(event.xmotion.x, event.xmotion.y);
            // Repaints only when the hovered button changes, not on every motion.
            if (button != hovered_) {
                hovered_ = button;
                paint();
            }
            return std::nullopt;
        }
        case ButtonRelease: {
            // Only the release is checked: the button under the pointer at release is the answer,
            // wherever the press was.
            if (event.xbutton.button != Button1) return std::nullopt;
            const int button = button_at(event.xbutton.x, event.xbutton.y);
            if (button >= 0) return buttons_[static_cast<std::size_t>(button)].result;
            return std::nullopt;
        }
        case KeyPress: {
            // Index 0 is the unshifted keysym, so held modifiers do not change Return or Escape.
            const KeySym key = XLookupKeysym(&event.xkey, 0);
            if (key == XK_Return || key == XK_KP_Enter) return buttons_.front().result;
            if (key == XK_Escape) return cancel_result_;
            return std::nullopt;
        }
        case ClientMessage:
            // Other client messages are ignored.
            if (event.xclient.message_type == connection_.atoms().WM_PROTOCOLS &&
                static_cast<Atom>(event.xclient.data.l[0]) == connection_.atoms().WM_DELETE_WINDOW) {
                return cancel_result_;
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace wincompat::x11
