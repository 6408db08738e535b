// graphics/draw_list.h — one frame's drawing calls, recorded with the
// arguments they reach GDI with, so that a frame can be compared with the
// one before it and drawn later.
//
//   DrawCommand   one call: its kind and its device coordinates, colour,
//                 pen, corner, text and picture
//   DrawList      the calls of one frame in order, the bytes of their texts
//                 and the pictures they draw; compared as a whole
//
// Recording reuses the list's buffers: once a few frames have grown them, a
// frame of the same shape records without a heap allocation.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "graphics/color.h"

namespace orvalume::graphics {

class Image;

struct DrawCommand {
    enum class Kind : std::uint8_t { clear, fill_round_rect, stroke_round_rect, line, ellipse, text, image, push_clip, pop_clip };

    Kind kind = Kind::clear;
    // clear: nothing clipped it (it covers the whole buffer);
    // ellipse: filled rather than outlined.
    bool flag = false;
    // The colour as GDI takes it (r | g << 8 | b << 16): alpha never reaches
    // the pixels, so two colours that differ only in alpha draw alike.
    std::uint32_t rgb = 0;
    // Device coordinates, the origin already added: the rectangle
    // (x1, y1)-(x2, y2) of a clear, a round rectangle, an ellipse or a clip;
    // the two ends of a line; the point of a text in (x1, y1); the point of
    // a picture in (x1, y1) and the size it is drawn at in (x2, y2).
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int corner = 0;     // round rectangles: the corner ellipse's width and height
    int pen = 0;        // pen width as asked for (before the minimum of 1)
    int font_size = 0;  // text: points, as asked for
    // text: where its bytes and then its font family's bytes lie in the
    // list's text store.
    std::uint32_t text_at = 0, text_length = 0, family_length = 0;
    // image: what the picture's pixels are (Image::content_id) and where the
    // picture itself is kept while the frame may still be drawn.
    std::uint64_t picture = 0;
    std::uint32_t picture_slot = 0;

    bool operator==(const DrawCommand&) const = default;
};

class DrawList {
public:
    // Forgets every call and picture; the buffers keep their room.
    void clear();
    bool empty() const { return commands_.empty(); }

    void add(const DrawCommand& command) { commands_.push_back(command); }
    // Adds a text call: `command` with its text fields filled in from the
    // two strings, which are copied into the store.
    void add_text(DrawCommand command, std::string_view text, std::string_view family);
    // Adds a picture call that keeps `image` until the list lets it go.
    void add_image(DrawCommand command, const std::shared_ptr<Image>& image);

    const std::vector<DrawCommand>& commands() const { return commands_; }
    std::string_view text_of(const DrawCommand& command) const;
    std::string_view family_of(const DrawCommand& command) const;
    // The picture of an image call; null once released.
    const std::shared_ptr<Image>& picture_of(const DrawCommand& command) const;
    // Lets the pictures go; their calls still compare by what they showed.
    void release_pictures();

    // Whether drawing the list gives the same pixels whatever the buffer
    // held before: its first call clears the whole buffer.
    bool starts_from_scratch() const;

    // The same calls with the same arguments, texts and pictures.
    bool operator==(const DrawList& other) const;

private:
    std::vector<DrawCommand> commands_;
    std::vector<char> text_;
    std::vector<std::shared_ptr<Image>> pictures_;
};

}  // namespace orvalume::graphics
