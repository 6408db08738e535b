// x11/atoms.cpp — interns every atom of Atoms with one XInternAtoms call.
#include "x11/atoms.h"

#include <array>

namespace wincompat::x11 {

// Runs one XInternAtoms round trip for all names instead of one request per atom. Every field
// stays None until this runs, and atoms belong to a server, so it is called on each new
// connection's display.
void Atoms::intern(Display* display) {
    // Pairs the name sent to the server with a pointer-to-member, so the atom at index i lands in
    // the field that entry names.
    struct Entry {
        const char* name;
        Atom Atoms::*member;
    };
    static constexpr Entry entries[] = {
        {"WM_PROTOCOLS", &Atoms::WM_PROTOCOLS},
        {"WM_DELETE_WINDOW", &Atoms::WM_DELETE_WINDOW},
        {"WM_STATE", &Atoms::WM_STATE},
        {"WM_CHANGE_STATE", &Atoms::WM_CHANGE_STATE},
        {"UTF8_STRING", &Atoms::UTF8_STRING},
        {"_NET_WM_NAME", &Atoms::_NET_WM_NAME},
        {"_NET_WM_ICON", &Atoms::_NET_WM_ICON},
        {"_NET_WM_ICON_NAME", &Atoms::_NET_WM_ICON_NAME},
        {"_NET_WM_STATE", &Atoms::_NET_WM_STATE},
        {"_NET_WM_STATE_FULLSCREEN", &Atoms::_NET_WM_STATE_FULLSCREEN},
        {"_NET_WM_STATE_HIDDEN", &Atoms::_NET_WM_STATE_HIDDEN},
        {"_NET_WM_PID", &Atoms::_NET_WM_PID},
        {"_NET_WM_WINDOW_TYPE", &Atoms::_NET_WM_WINDOW_TYPE},
        {"_NET_WM_WINDOW_TYPE_POPUP_MENU", &Atoms::_NET_WM_WINDOW_TYPE_POPUP_MENU},
        {"_NET_SYSTEM_TRAY_OPCODE", &Atoms::_NET_SYSTEM_TRAY_OPCODE},
        {"_XEMBED_INFO", &Atoms::_XEMBED_INFO},
        {"_XEMBED", &Atoms::_XEMBED},
        {"CLIPBOARD", &Atoms::CLIPBOARD},
        {"TARGETS", &Atoms::TARGETS},
        {"INCR", &Atoms::INCR},
        {"TEXT", &Atoms::TEXT},
        {"STRING", &Atoms::STRING_},
        {"WINCOMPAT_SELECTION", &Atoms::WINCOMPAT_SELECTION},
        {"XdndAware", &Atoms::XdndAware},
        {"XdndEnter", &Atoms::XdndEnter},
        {"XdndPosition", &Atoms::XdndPosition},
        {"XdndStatus", &Atoms::XdndStatus},
        {"XdndLeave", &Atoms::XdndLeave},
        {"XdndDrop", &Atoms::XdndDrop},
        {"XdndFinished", &Atoms::XdndFinished},
        {"XdndSelection", &Atoms::XdndSelection},
        {"XdndTypeList", &Atoms::XdndTypeList},
        {"XdndActionCopy", &Atoms::XdndActionCopy},
        {"text/uri-list", &Atoms::text_uri_list},
    };
    // Derived from the table (34 pairs, one per field of Atoms), so adding an atom means one new
    // field and one new pair here.
    constexpr int count = static_cast<int>(std::size(entries));
    std::array<char*, count> names{};
    // Xlib's signature takes non-const char*; the strings are literals in the table.
    for (int i = 0; i < count; ++i) names[i] = const_cast<char*>(entries[i].name);
    std::array<Atom, count> values{};
    // only_if_exists is False, so the server creates any atom not yet defined (such as
    // WINCOMPAT_SELECTION) and every name gets an atom. The call's return status is not checked.
    XInternAtoms(display, names.data(), count, False, values.data());
    // values[i] answers names[i], which came from entries[i], so each atom is stored through that
    // entry's member pointer.
    for (int i = 0; i < count; ++i) this->*(entries[i].member) = values[i];
}

}  // namespace wincompat::x11
