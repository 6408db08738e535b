// x11/x11_tray_icon.cpp — docking (SYSTEM_TRAY_REQUEST_DOCK) and painting.
#include "x11/x11_tray_icon.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <string>

#include "x11/x11_connection.h"

namespace wincompat::x11 {
namespace {

// Opcode in the tray message's second data word that asks the tray to embed a window.
constexpr long system_tray_request_dock = 0;
// Flag bit in _XEMBED_INFO that asks the embedder to map the icon window once it is embedded.
constexpr long xembed_mapped = 1;

// The stock icon: a filled disc in the toolkit's accent blue on transparency.
std::uint32_t stock_pixel(int x, int y, int w, int h) {
    // Doubled coordinates keep pixel centres on whole numbers. For 22x22, r2 is 20 (400 squared).
    // Pixel (0,11) gives dx -21, dy 1, sum 442, so it is outside. Pixel (1,11) gives dx -19, sum
    // 362, so it is inside.
    const int cx2 = w, cy2 = h;  // doubled centre
    const int dx = 2 * x + 1 - cx2, dy = 2 * y + 1 - cy2;
    const int r2 = (w < h ? w : h) - 2;
    return dx * dx + dy * dy <= r2 * r2 ? 0xFF3B82F6u : 0u;
}

}  // namespace

X11TrayIcon::X11TrayIcon(X11Connection& connection, int width, int height, std::vector<std::uint32_t> argb,
                         const std::string& tooltip_utf8)
    : connection_(connection) {
    Display* display = connection_.display();
    XSetWindowAttributes attributes{};
    // With ParentRelative, the tray's background shows through the window wherever paint draws
    // nothing.
    attributes.background_pixmap = ParentRelative;
    attributes.event_mask = ExposureMask | StructureNotifyMask | ButtonPressMask | ButtonReleaseMask;
    // The window is created at the size in width_ and height_, which is 22 by 22 until resized.
    // The image's own width and height go only to set_image, and paint scales the image to the
    // window.
    window_ = XCreateWindow(display, connection_.root(), 0, 0, static_cast<unsigned>(width_),
                            static_cast<unsigned>(height_), 0, CopyFromParent, InputOutput, CopyFromParent,
                            CWBackPixmap | CWEventMask, &attributes);
    gc_ = XCreateGC(display, window_, 0, nullptr);
    const long info[2] = {0, xembed_mapped};  // XEmbed version 0, mapped once embedded
    // Publishes the XEmbed version and flags the tray reads when it embeds the window.
    XChangeProperty(display, window_, connection_.atoms()._XEMBED_INFO, connection_.atoms()._XEMBED_INFO, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(info), 2);
    XSizeHints hints{};
    hints.flags = PMinSize | PBaseSize;
    hints.min_width = hints.base_width = width_;
    hints.min_height = hints.base_height = height_;
    XSetWMNormalHints(display, window_, &hints);
    // set_image and set_tooltip both act on window_ and gc_, so they must come after both are
    // created.
    set_image(width, height, std::move(argb));
    set_tooltip(tooltip_utf8);
}

X11TrayIcon::~X11TrayIcon() {
    Display* display = connection_.display();
    if (gc_) XFreeGC(display, gc_);
    if (window_) XDestroyWindow(display, window_);
    XFlush(display);
}

::Window X11TrayIcon::tray_manager(X11Connection& connection) {
    // The tray is whichever client owns the per-screen selection; XGetSelectionOwner gives None
    // when no client owns it.
    const std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(connection.screen());
    const Atom selection = XInternAtom(connection.display(), name.c_str(), False);
    return XGetSelectionOwner(connection.display(), selection);
}

bool X11TrayIcon::dock() {
    const ::Window manager = tray_manager(connection_);
    if (manager == None) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = manager;
    event.xclient.message_type = connection_.atoms()._NET_SYSTEM_TRAY_OPCODE;
    event.xclient.format = 32;
    // The data words are the time, the dock opcode and the window to embed, in that order.
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = system_tray_request_dock;
    event.xclient.data.l[2] = static_cast<long>(window_);
    XSendEvent(connection_.display(), manager, False, NoEventMask, &event);
    XFlush(connection_.display());
    return true;
}

void X11TrayIcon::set_image(int width, int height, std::vector<std::uint32_t> argb) {
    // An image with a non-positive size, or with fewer pixels than width*height, is dropped. An
    // empty argb_ makes paint draw the stock disc.
    const bool usable = width > 0 && height > 0 && argb.size() >= static_cast<std::size_t>(width) * height;
    image_width_ = usable ? width : 0;
    image_height_ = usable ? height : 0;
    argb_ = usable ? std::move(argb) : std::vector<std::uint32_t>{};
    paint();
}

void X11TrayIcon::set_tooltip(const std::string& tooltip_utf8) {
    // Trays show the icon window's name as its tooltip.
    XChangeProperty(connection_.display(), window_, connection_.atoms()._NET_WM_NAME, connection_.atoms().UTF8_STRING,
                    8, PropModeReplace, reinterpret_cast<const unsigned char*>(tooltip_utf8.data()),
                    static_cast<int>(tooltip_utf8.size()));
    XFlush(connection_.display());
}

void X11TrayIcon::resized(int width, int height) {
    if (width == width_ && height == height_) return;
    // Sizes are clamped to at least 1, which keeps the divisions in paint from dividing by zero.
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    paint();
}

void X11TrayIcon::paint() {
    Display* display = connection_.display();
    XClearWindow(display, window_);  // the tray's background shows through transparent pixels
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            std::uint32_t p;
            if (argb_.empty()) {
                p = stock_pixel(x, y, width_, height_);
            } else {
                // Example: an image 16 wide in a window 22 wide maps x=21 to 21*16/22 = 15, the
                // last source column.
                const int sx = x * image_width_ / width_;  // nearest neighbour is enough at tray sizes
                const int sy = y * image_height_ / height_;
                p = argb_[static_cast<std::size_t>(sy) * image_width_ + sx];
            }
            const std::uint32_t alpha = p >> 24;
            // Pixels under half opacity are skipped, leaving the tray's background. All other
            // pixels are drawn fully opaque, so edges are hard.
            if (alpha < 128) continue;
            // Premultiplied to straight colour.
            auto channel = [alpha](std::uint32_t c) { return alpha ? (c * 255 + alpha / 2) / alpha : 0; };
            const std::uint32_t r = channel((p >> 16) & 0xFF), g = channel((p >> 8) & 0xFF), b = channel(p & 0xFF);
            XSetForeground(display, gc_, (r > 255 ? 255 : r) << 16 | (g > 255 ? 255 : g) << 8 | (b > 255 ? 255 : b));
            XDrawPoint(display, window_, gc_, x, y);
        }
    }
    XFlush(display);
}

}  // namespace wincompat::x11
