// x11/x11_clipboard.h — the CLIPBOARD selection with UTF-8 text.
//
// The clipboard has a connection and a thread of its own: as the selection
// owner it must answer other programs' requests at any time, also while the
// UI thread is busy, and a read waits for the owner's answer without
// consuming the UI connection's events. Served targets: TARGETS,
// UTF8_STRING, TEXT and STRING (Latin-1, '?' for what it cannot hold).
// Reads accept large texts sent incrementally (INCR).
#pragma once

#include <X11/Xlib.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "x11/atoms.h"

namespace wincompat::x11 {

class X11Clipboard {
public:
    struct Key {};
    X11Clipboard(Key, Display* display);
    // Null when the display cannot be opened.
    static std::unique_ptr<X11Clipboard> open();
    ~X11Clipboard();
    X11Clipboard(const X11Clipboard&) = delete;
    X11Clipboard& operator=(const X11Clipboard&) = delete;

    // Makes this process the owner of CLIPBOARD with `utf8`.
    void set_text(std::string utf8);
    // Makes this process the owner of an empty CLIPBOARD (EmptyClipboard).
    void clear();
    // The clipboard's text: ours while we own it, else the owner's answer
    // (nullopt when there is no owner, no text, or no answer within a second).
    std::optional<std::string> get_text();

private:
    void run();
    // Wakes the serving thread: Xlib calls made on other threads may have
    // read its events into the queue, where poll() does not see them.
    void poke();
    void serve(const XSelectionRequestEvent& request);
    void on_notify(const XSelectionEvent& event);
    void on_property(const XPropertyEvent& event);
    void finish_read(std::optional<std::string> result);

    Display* display_;
    ::Window window_ = 0;
    Atoms atoms_;
    int stop_pipe_[2] = {-1, -1};  // wakes (and, with stopping_, ends) the serving thread
    std::atomic<bool> stopping_{false};
    std::thread thread_;

    std::mutex mutex_;
    std::condition_variable answered_;
    bool owner_ = false;
    bool has_text_ = false;
    std::string text_;
    // The read in progress: the target asked for, and its answer.
    Atom pending_target_ = None;
    bool pending_done_ = false;
    long pending_progress_ = 0;  // chunks of an incremental transfer received so far
    std::optional<std::string> pending_result_;
    // An incremental (INCR) transfer in progress; serving thread only.
    bool incr_active_ = false;
    Atom incr_type_ = None;
    std::string incr_buffer_;
};

}  // namespace wincompat::x11
