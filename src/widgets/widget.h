// widgets/widget.h — the polymorphic base of every widget: id, text,
// geometry, style, the eight handler slots, hover and focus flags, the weak
// parent, the owned children and the objects kept alive with the widget;
// painting and hit testing of its tree, and the hooks through which each
// class tells the tree walks (widget_tree.h) what it paints and which
// children it shows.
//
// Positions are absolute window client pixels for every level of the tree;
// only a widget with a content offset (a scrolled view) shifts its children.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "widgets/style.h"

namespace orvalume::graphics {
class Renderer;
}

namespace orvalume::widgets {

// How far a widget's children are scrolled: a child at content point p
// shows at window point p - offset.
struct Offset {
    int x = 0;
    int y = 0;
};

class Widget : public std::enable_shared_from_this<Widget> {
public:
    using Children = std::span<const std::shared_ptr<Widget>>;
    using ClickHandler = std::function<void()>;
    using HoverHandler = std::function<void(bool)>;
    using PointHandler = std::function<void(int, int)>;
    using KeyHandler = std::function<void(int)>;
    using CharHandler = std::function<void(unsigned)>;
    using DropHandler = std::function<void(std::vector<std::string>)>;

    // Releases the tree below without recursing, however deep it is.
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    // Deepest widget under the point, or null when the point lies outside
    // this widget: the active children are tried from the last to the first,
    // each with the point shifted by the content offset.
    std::shared_ptr<Widget> hit_test(int x, int y);
    // This widget and everything it shows, in paint order (widget_tree.h).
    void paint(graphics::Renderer& renderer);
    // Appends the child and makes this widget its parent; no duplicate check.
    virtual void add_child(const std::shared_ptr<Widget>& child);

    // ---- what the tree walks ask of each widget -------------------------
    // What the widget draws under its children: by default its fill and,
    // when border_width > 0, its border.
    virtual void paint_self(graphics::Renderer& renderer);
    // What it draws over its children; nothing by default.
    virtual void paint_over_children(graphics::Renderer&) {}
    // The children painting shows, in order; all of them by default.
    virtual Children painted_children() const { return children_; }
    // The children that input reaches, in order: hit testing tries them and
    // the focus order visits them. All of them by default.
    virtual Children active_children() const { return children_; }
    // Whether the children show only inside this widget's box.
    virtual bool clips_children() const { return false; }
    // How far the children are scrolled; none by default.
    virtual Offset content_offset() const { return {}; }
    // Painted after the rest of its window's tree, and pressed before it.
    virtual bool floats() const { return false; }
    // Where the widget's own painting (paint_self, paint_over_children) may
    // land, for the paint walk, which skips a widget whose painting cannot
    // reach what the window shows (its children are still visited):
    //   box       inside its box, give or take a pen, a knob or a tick mark
    //   text      the same plus lines of text that start in or near the box
    //             and run on to the right as far as they are long
    //   anywhere  no promise (it draws far outside its box, or its painting
    //             does more than draw): never skipped. The default.
    enum class PaintReach { box, text, anywhere };
    virtual PaintReach paint_reach() const { return PaintReach::anywhere; }

    const std::string& id() const { return id_; }
    void set_id(std::string id) { id_ = std::move(id); }
    const std::string& text() const { return text_; }
    void set_text(std::string text) { text_ = std::move(text); }

    void set_bounds(int x, int y, int width, int height);
    void set_position(int x, int y);
    void set_size(int width, int height);
    int x() const { return x_; }
    int y() const { return y_; }
    int width() const { return width_; }
    int height() const { return height_; }

    Style& style() { return style_; }
    const Style& style() const { return style_; }

    void set_focusable(bool focusable) { focusable_ = focusable; }
    bool is_focusable() const { return focusable_; }
    void set_focused(bool focused) { focused_ = focused; }
    bool is_focused() const { return focused_; }
    bool is_hovered() const { return hovered_; }

    std::shared_ptr<Widget> parent() const { return parent_.lock(); }
    std::vector<std::shared_ptr<Widget>>& children() { return children_; }
    const std::vector<std::shared_ptr<Widget>>& children() const { return children_; }

    // Keeps `object` alive until this widget is destroyed (the Python layer
    // keeps each child's Python object alive through its parent this way).
    void keep_alive(std::shared_ptr<const void> object) { kept_alive_.push_back(std::move(object)); }

    void set_on_click(ClickHandler h) { on_click_ = std::move(h); }
    void set_on_hover(HoverHandler h) { on_hover_ = std::move(h); }
    void set_on_mouse_move(PointHandler h) { on_mouse_move_ = std::move(h); }
    void set_on_mouse_down(PointHandler h) { on_mouse_down_ = std::move(h); }
    void set_on_mouse_up(PointHandler h) { on_mouse_up_ = std::move(h); }
    void set_on_key_down(KeyHandler h) { on_key_down_ = std::move(h); }
    void set_on_char(CharHandler h) { on_char_ = std::move(h); }
    void set_on_drop_files(DropHandler h) { on_drop_files_ = std::move(h); }

    void fire_click();
    void fire_mouse_move(int x, int y);
    void fire_mouse_down(int x, int y);
    void fire_mouse_up(int x, int y);
    void fire_key_down(int vk);
    void fire_char(unsigned ch);
    void fire_drop_files(std::vector<std::string> paths);

    // Stores the flag and calls the hover handler, only when it changes.
    void set_hovered(bool hovered);
    // All four edges belong to the widget; computed wide, so no overflow.
    bool contains(int x, int y) const;

protected:
    // Only subclasses are ever made, always through std::make_shared.
    Widget();
    // Called on a widget that is about to go, before its children are
    // released: drops whatever else it holds of them, so that the teardown
    // of the tree owns them alone. Nothing by default.
    virtual void release_child_references() {}

private:
    std::string id_;
    std::string text_;
    int x_ = 0;
    int y_ = 0;
    int width_ = 120;
    int height_ = 36;
    Style style_;
    ClickHandler on_click_;
    HoverHandler on_hover_;
    PointHandler on_mouse_move_;
    PointHandler on_mouse_down_;
    PointHandler on_mouse_up_;
    KeyHandler on_key_down_;
    CharHandler on_char_;
    DropHandler on_drop_files_;
    bool hovered_ = false;
    bool focusable_ = false;
    bool focused_ = false;
    std::weak_ptr<Widget> parent_;
    std::vector<std::shared_ptr<Widget>> children_;
    std::vector<std::shared_ptr<const void>> kept_alive_;
};

}  // namespace orvalume::widgets
