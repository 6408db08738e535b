// x11/xdnd_receiver.cpp — XDND messages in, status and finish messages out.
#include "x11/xdnd_receiver.h"

#include <X11/Xatom.h>

#include "x11/uri_list.h"
#include "x11/x11_connection.h"

namespace wincompat::x11 {
namespace {

// Highest XDND version spoken here; a source announcing a higher one is treated as this version.
constexpr int our_version = 5;

// The property `property` of `window` as bytes (deleting it), or nullopt.
std::optional<std::string> read_property(Display* display, ::Window window, Atom property, Atom* type_out) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    // Reads the whole property in one request and deletes it (the True argument). Only 8-bit data
    // is returned; any other format gives nullopt.
    if (XGetWindowProperty(display, window, property, 0, 0x1FFFFFFF, True, AnyPropertyType, &type, &format, &count,
                           &remaining, &data) != Success) {
        return std::nullopt;
    }
    std::optional<std::string> result;
    if (data && format == 8) result = std::string(reinterpret_cast<char*>(data), count);
    if (type_out) *type_out = type;
    if (data) XFree(data);
    return result;
}

}  // namespace

XdndReceiver::XdndReceiver(X11Connection& connection, std::function<bool(::Window)> accepts)
    : connection_(connection), accepts_(std::move(accepts)) {}

// Clears all per-drag state. root_x_ and root_y_ are left as they are, since every XdndPosition
// rewrites them.
void XdndReceiver::reset() {
    source_ = target_ = 0;
    version_ = 0;
    offers_uri_list_ = accepted_ = converting_ = false;
}

bool XdndReceiver::handle_client_message(const XClientMessageEvent& event) {
    const Atoms& atoms = connection_.atoms();
    Display* display = connection_.display();
    const Atom type = event.message_type;
    if (type == atoms.XdndEnter) {
        reset();
        source_ = static_cast<::Window>(event.data.l[0]);
        target_ = event.window;
        // The version sits in the top byte of the second word. Example: 0x05000001 gives version
        // 5, and its bit 0 says the type list is on the source window.
        version_ = static_cast<int>((static_cast<unsigned long>(event.data.l[1]) >> 24) & 0xFF);
        if (version_ > our_version) version_ = our_version;
        if (event.data.l[1] & 1) {
            // More than three types: the list is on the source window.
            Atom actual = None;
            int format = 0;
            unsigned long count = 0, remaining = 0;
            unsigned char* data = nullptr;
            // At most 1024 atoms are read; only whether text/uri-list appears among them matters.
            if (XGetWindowProperty(display, source_, atoms.XdndTypeList, 0, 1024, False, XA_ATOM, &actual, &format,
                                   &count, &remaining, &data) == Success && data && format == 32) {
                const auto* list = reinterpret_cast<const long*>(data);  // format 32 travels as longs
                for (unsigned long i = 0; i < count; ++i) {
                    if (static_cast<Atom>(list[i]) == atoms.text_uri_list) offers_uri_list_ = true;
                }
            }
            if (data) XFree(data);
        } else {
            // Otherwise the message itself carries up to three types in words 2 to 4.
            for (int i = 2; i <= 4; ++i) {
                if (static_cast<Atom>(event.data.l[i]) == atoms.text_uri_list) offers_uri_list_ = true;
            }
        }
        // XdndEnter gets no reply; the first status goes out on XdndPosition.
        return true;
    }
    if (type == atoms.XdndPosition) {
        // A position from an unexpected source starts a fresh drag. offers_uri_list_ is then
        // false, so that drag is refused.
        if (static_cast<::Window>(event.data.l[0]) != source_ || source_ == 0) {
            // A source that skipped XdndEnter (or a new drag): start over.
            reset();
            source_ = static_cast<::Window>(event.data.l[0]);
            target_ = event.window;
        }
        target_ = event.window;
        // The root position is packed with x in the high 16 bits and y in the low 16. Example:
        // 0x00640032 gives x 100, y 50.
        root_x_ = static_cast<int>((event.data.l[2] >> 16) & 0xFFFF);
        root_y_ = static_cast<int>(event.data.l[2] & 0xFFFF);
        // A drag is accepted only if it offers a URI list and the callback agrees for the window
        // under the pointer.
        accepted_ = offers_uri_list_ && accepts_ && accepts_(target_);
        send_status(accepted_);
        return true;
    }
    if (type == atoms.XdndLeave) {
        // A leave during a pending conversion keeps the state, so handle_selection_notify can
        // still finish the drop.
        if (!converting_) reset();
        return true;
    }
    if (type == atoms.XdndDrop) {
        // A drop from an unknown source, or one that was refused, gets XdndFinished at once so the
        // source does not wait.
        if (static_cast<::Window>(event.data.l[0]) != source_ || !accepted_) {
            const ::Window from = static_cast<::Window>(event.data.l[0]);
            source_ = from;
            target_ = event.window;
            send_finished(false);
            reset();
            return true;
        }
        // Before version 1 the drop message carries no timestamp.
        const Time time = version_ >= 1 ? static_cast<Time>(event.data.l[2]) : CurrentTime;
        converting_ = true;
        // The data is converted to text/uri-list into the XdndSelection property of the target.
        // The reply arrives as a SelectionNotify for handle_selection_notify.
        XConvertSelection(display, atoms.XdndSelection, atoms.text_uri_list, atoms.XdndSelection, target_, time);
        XFlush(display);
        return true;
    }
    return false;
}

std::optional<FileDrop> XdndReceiver::handle_selection_notify(const XSelectionEvent& event) {
    const Atoms& atoms = connection_.atoms();
    // Only the reply to this receiver's own pending conversion is taken.
    if (!converting_ || event.selection != atoms.XdndSelection || event.requestor != target_) return std::nullopt;
    Display* display = connection_.display();
    FileDrop drop;
    drop.target = target_;
    // A property of None means the source refused the conversion, so the drop has no paths.
    if (event.property != None) {
        if (auto text = read_property(display, target_, event.property, nullptr)) drop.paths = parse_uri_list(*text);
    }
    ::Window child = 0;
    // The last position seen is converted into the target window's coordinates.
    XTranslateCoordinates(display, connection_.root(), target_, root_x_, root_y_, &drop.x, &drop.y, &child);
    // Success is reported only when at least one path came out of the URI list.
    send_finished(!drop.paths.empty());
    reset();
    // XdndFinished has already been sent either way; an empty drop is just not passed on.
    if (drop.paths.empty()) return std::nullopt;
    return drop;
}

void XdndReceiver::send_status(bool accept) {
    const Atoms& atoms = connection_.atoms();
    XEvent reply{};
    reply.xclient.type = ClientMessage;
    reply.xclient.window = source_;
    reply.xclient.message_type = atoms.XdndStatus;
    reply.xclient.format = 32;
    reply.xclient.data.l[0] = static_cast<long>(target_);
    reply.xclient.data.l[1] = accept ? 3 : 0;  // accepted; send positions everywhere (empty rectangle)
    // The action field only exists from version 2 onward.
    reply.xclient.data.l[4] = accept && version_ >= 2 ? static_cast<long>(atoms.XdndActionCopy) : 0;
    XSendEvent(connection_.display(), source_, False, NoEventMask, &reply);
    XFlush(connection_.display());
}

void XdndReceiver::send_finished(bool success) {
    // With no source window there is nobody to tell.
    if (!source_) return;
    const Atoms& atoms = connection_.atoms();
    XEvent reply{};
    reply.xclient.type = ClientMessage;
    reply.xclient.window = source_;
    reply.xclient.message_type = atoms.XdndFinished;
    reply.xclient.format = 32;
    reply.xclient.data.l[0] = static_cast<long>(target_);
    // The success flag and the action performed are only defined from version 5, so older sources
    // get just the target window.
    if (version_ >= 5) {
        reply.xclient.data.l[1] = success ? 1 : 0;
        reply.xclient.data.l[2] = success ? static_cast<long>(atoms.XdndActionCopy) : 0;
    }
    XSendEvent(connection_.display(), source_, False, NoEventMask, &reply);
    XFlush(connection_.display());
}

}  // namespace wincompat::x11
