# tests/e2e/xhelpers.py — what the tests do over Xlib themselves (through
# ctypes): ask a window to close the way a window manager does
# (WM_DELETE_WINDOW), read window properties, drag files onto a window as
# an XDND source, serve the clipboard incrementally, and play a system tray.
import ctypes
import ctypes.util
import time

_x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")

Window = Atom = Time = ctypes.c_ulong

ClientMessage, SelectionRequest, SelectionNotify = 33, 30, 31
PropModeReplace = 0
XA_ATOM = 4


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", Window), ("message_type", Atom),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XSelectionRequestEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("owner", Window), ("requestor", Window), ("selection", Atom),
                ("target", Atom), ("property", Atom), ("time", Time)]


class XSelectionEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("requestor", Window), ("selection", Atom), ("target", Atom),
                ("property", Atom), ("time", Time)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xclient", XClientMessageEvent),
                ("xselectionrequest", XSelectionRequestEvent), ("xselection", XSelectionEvent),
                ("pad", ctypes.c_long * 24)]


_x11.XOpenDisplay.restype = ctypes.c_void_p
_x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
_x11.XInternAtom.restype = Atom
_x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
_x11.XDefaultRootWindow.restype = Window
_x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_x11.XSendEvent.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_long, ctypes.POINTER(XEvent)]
_x11.XFlush.argtypes = [ctypes.c_void_p]
_x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
_x11.XCreateSimpleWindow.restype = Window
_x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                     ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
_x11.XDestroyWindow.argtypes = [ctypes.c_void_p, Window]
_x11.XSetSelectionOwner.argtypes = [ctypes.c_void_p, Atom, Window, Time]
_x11.XChangeProperty.argtypes = [ctypes.c_void_p, Window, Atom, Atom, ctypes.c_int, ctypes.c_int,
                                 ctypes.c_void_p, ctypes.c_int]
_x11.XPending.argtypes = [ctypes.c_void_p]
_x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
_x11.XGetWindowProperty.argtypes = [ctypes.c_void_p, Window, Atom, ctypes.c_long, ctypes.c_long, ctypes.c_int,
                                    Atom, ctypes.POINTER(Atom), ctypes.POINTER(ctypes.c_int),
                                    ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                                    ctypes.POINTER(ctypes.c_void_p)]
_x11.XFree.argtypes = [ctypes.c_void_p]
_x11.XGetAtomName.restype = ctypes.c_void_p
_x11.XGetAtomName.argtypes = [ctypes.c_void_p, Atom]


class XDisplay:
    def __init__(self, name):
        # A connection attempt right after another client went away now and
        # then fails; a second one succeeds.
        for attempt in range(5):
            self.dpy = _x11.XOpenDisplay(name.encode())
            if self.dpy:
                break
            time.sleep(0.02)
        if not self.dpy:
            raise OSError(f"cannot open display {name}")
        self.root = _x11.XDefaultRootWindow(self.dpy)

    def close(self):
        if self.dpy:
            _x11.XCloseDisplay(self.dpy)
            self.dpy = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def atom(self, name):
        return _x11.XInternAtom(self.dpy, name.encode(), 0)

    def client_message(self, window, message_type, data, to=None, mask=0):
        event = XEvent()
        event.xclient.type = ClientMessage
        event.xclient.window = window
        event.xclient.message_type = message_type
        event.xclient.format = 32
        for i, value in enumerate(data):
            event.xclient.data[i] = value
        _x11.XSendEvent(self.dpy, to if to is not None else window, 0, mask, ctypes.byref(event))
        _x11.XFlush(self.dpy)

    def request_close(self, window):
        """What a window manager sends when the user clicks the close box."""
        self.client_message(window, self.atom("WM_PROTOCOLS"), [self.atom("WM_DELETE_WINDOW"), 0])

    def next_event(self, timeout):
        deadline = time.monotonic() + timeout
        event = XEvent()
        while time.monotonic() < deadline:
            if _x11.XPending(self.dpy):
                _x11.XNextEvent(self.dpy, ctypes.byref(event))
                return event
            time.sleep(0.005)
        return None

    def property(self, window, name):
        """A window property: a list of ints for format 16/32 (atoms too), bytes
        for format 8; None when the window does not have it."""
        actual, fmt = Atom(), ctypes.c_int()
        count, remaining, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        _x11.XGetWindowProperty(self.dpy, window, self.atom(name), 0, 1 << 24, 0, 0, ctypes.byref(actual),
                                ctypes.byref(fmt), ctypes.byref(count), ctypes.byref(remaining), ctypes.byref(data))
        if not data:
            return None
        try:
            if fmt.value == 8:
                return ctypes.string_at(data, count.value)
            item = ctypes.c_long if fmt.value == 32 else ctypes.c_short  # format 32 travels as C longs
            return list(ctypes.cast(data, ctypes.POINTER(item))[:count.value])
        finally:
            _x11.XFree(data)

    def atom_name(self, atom):
        name = _x11.XGetAtomName(self.dpy, atom)
        try:
            return ctypes.string_at(name).decode()
        finally:
            _x11.XFree(name)

    def size_limits(self, window):
        """(min_w, min_h, max_w, max_h) of WM_NORMAL_HINTS; None where unset."""
        hints = self.property(window, "WM_NORMAL_HINTS")
        flags = hints[0]
        minimum = (hints[5], hints[6]) if flags & 16 else (None, None)  # PMinSize
        maximum = (hints[7], hints[8]) if flags & 32 else (None, None)  # PMaxSize
        return minimum + maximum

    def position_hint(self, window):
        """The position WM_NORMAL_HINTS asks for, as (x, y), or None when the
        hints leave the placement to the window manager (neither USPosition
        nor PPosition)."""
        hints = self.property(window, "WM_NORMAL_HINTS")
        if not hints or not hints[0] & (1 | 4):  # USPosition | PPosition
            return None
        return hints[1], hints[2]

    def window_is_xdnd_aware(self, window):
        version = self.property(window, "XdndAware")
        return version[0] if version else None

    def xdnd_drop(self, target, root_x, root_y, uri_list, timeout=5.0):
        """Drags text/uri-list from a window of ours onto `target` and drops it.

        Returns (status_accepted, finished_accepted); None for a reply that did
        not come."""
        source = _x11.XCreateSimpleWindow(self.dpy, self.root, -10, -10, 1, 1, 0, 0, 0)
        selection = self.atom("XdndSelection")
        uri_type = self.atom("text/uri-list")
        _x11.XSetSelectionOwner(self.dpy, selection, source, 0)
        self.client_message(target, self.atom("XdndEnter"), [source, 5 << 24, uri_type, 0, 0])
        self.client_message(target, self.atom("XdndPosition"),
                            [source, 0, (root_x << 16) | root_y, 0, self.atom("XdndActionCopy")])
        status = finished = None
        deadline = time.monotonic() + timeout
        dropped = False
        data = uri_list.encode()
        while time.monotonic() < deadline and finished is None:
            event = self.next_event(0.05)
            if event is None:
                continue
            if event.type == ClientMessage and event.xclient.message_type == self.atom("XdndStatus"):
                status = bool(event.xclient.data[1] & 1)
                if not dropped:
                    dropped = True
                    self.client_message(target, self.atom("XdndDrop"), [source, 0, 0, 0, 0])
            elif event.type == ClientMessage and event.xclient.message_type == self.atom("XdndFinished"):
                finished = bool(event.xclient.data[1] & 1)
            elif event.type == SelectionRequest:
                request = event.xselectionrequest
                reply = XEvent()
                reply.xselection.type = SelectionNotify
                reply.xselection.requestor = request.requestor
                reply.xselection.selection = request.selection
                reply.xselection.target = request.target
                reply.xselection.time = request.time
                reply.xselection.property = 0
                if request.target == uri_type:
                    buffer = ctypes.create_string_buffer(data)
                    _x11.XChangeProperty(self.dpy, request.requestor, request.property, uri_type, 8,
                                         PropModeReplace, buffer, len(data))
                    reply.xselection.property = request.property
                _x11.XSendEvent(self.dpy, request.requestor, 0, 0, ctypes.byref(reply))
                _x11.XFlush(self.dpy)
        _x11.XDestroyWindow(self.dpy, source)
        _x11.XSync(self.dpy, 0)
        return status, finished


_x11.XReparentWindow.argtypes = [ctypes.c_void_p, Window, Window, ctypes.c_int, ctypes.c_int]
_x11.XResizeWindow.argtypes = [ctypes.c_void_p, Window, ctypes.c_uint, ctypes.c_uint]
_x11.XMapWindow.argtypes = [ctypes.c_void_p, Window]


class FakeTray(XDisplay):
    """A system tray of the simplest kind: it owns _NET_SYSTEM_TRAY_S0 and
    embeds the icon it is asked to dock into a 24 x 24 window at (x, y)."""

    SIZE = 24

    def __init__(self, name, x, y):
        super().__init__(name)
        self.x, self.y = x, y
        self.window = _x11.XCreateSimpleWindow(self.dpy, self.root, x, y, self.SIZE, self.SIZE, 0, 0, 0x404040)
        _x11.XMapWindow(self.dpy, self.window)
        _x11.XSetSelectionOwner(self.dpy, self.atom("_NET_SYSTEM_TRAY_S0"), self.window, 0)
        _x11.XSync(self.dpy, 0)

    def wait_for_dock(self, timeout=10.0):
        """Embeds the first icon that asks to dock; returns its window."""
        opcode = self.atom("_NET_SYSTEM_TRAY_OPCODE")
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            event = self.next_event(0.1)
            if event is None or event.type != ClientMessage or event.xclient.message_type != opcode:
                continue
            if event.xclient.data[1] != 0:  # SYSTEM_TRAY_REQUEST_DOCK
                continue
            icon = event.xclient.data[2]
            _x11.XReparentWindow(self.dpy, icon, self.window, 0, 0)
            _x11.XResizeWindow(self.dpy, icon, self.SIZE, self.SIZE)
            _x11.XMapWindow(self.dpy, icon)
            _x11.XSync(self.dpy, 0)
            return icon
        return None


PropertyNotify, PropertyDelete, PropertyChangeMask = 28, 1, 1 << 22


class XPropertyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", Window), ("atom", Atom), ("time", Time),
                ("state", ctypes.c_int)]


_x11.XSelectInput.argtypes = [ctypes.c_void_p, Window, ctypes.c_long]


def serve_clipboard_incrementally(display_name, text, chunk, ready, timeout=10.0):
    """Owns CLIPBOARD and answers one UTF8_STRING request with an INCR
    transfer of `chunk` bytes at a time (as programs do for large texts).
    Sets `ready` (a threading.Event) once it owns the selection; returns
    True when the whole text, and the closing empty chunk, were taken."""
    with XDisplay(display_name) as x:
        owner = _x11.XCreateSimpleWindow(x.dpy, x.root, -10, -10, 1, 1, 0, 0, 0)
        clipboard, utf8, incr = x.atom("CLIPBOARD"), x.atom("UTF8_STRING"), x.atom("INCR")
        _x11.XSetSelectionOwner(x.dpy, clipboard, owner, 0)
        _x11.XSync(x.dpy, 0)
        ready.set()
        data = text.encode()
        offset = None  # None until the request came
        requestor = prop = 0
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            event = x.next_event(0.05)
            if event is None:
                continue
            if event.type == SelectionRequest and event.xselectionrequest.target == utf8 and offset is None:
                request = event.xselectionrequest
                requestor, prop = request.requestor, request.property
                _x11.XSelectInput(x.dpy, requestor, PropertyChangeMask)
                size = ctypes.c_long(len(data))
                _x11.XChangeProperty(x.dpy, requestor, prop, incr, 32, PropModeReplace, ctypes.byref(size), 1)
                reply = XEvent()
                reply.xselection.type = SelectionNotify
                reply.xselection.requestor = requestor
                reply.xselection.selection = request.selection
                reply.xselection.target = request.target
                reply.xselection.property = prop
                reply.xselection.time = request.time
                _x11.XSendEvent(x.dpy, requestor, 0, 0, ctypes.byref(reply))
                _x11.XFlush(x.dpy)
                offset = 0
            elif event.type == PropertyNotify and offset is not None:
                notify = ctypes.cast(ctypes.byref(event), ctypes.POINTER(XPropertyEvent)).contents
                if notify.window != requestor or notify.atom != prop or notify.state != PropertyDelete:
                    continue
                piece = data[offset:offset + chunk]
                buffer = ctypes.create_string_buffer(piece)
                _x11.XChangeProperty(x.dpy, requestor, prop, utf8, 8, PropModeReplace, buffer, len(piece))
                _x11.XFlush(x.dpy)
                if not piece:
                    return True
                offset += len(piece)
        return False
