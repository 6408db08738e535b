// graphics/draw_list.cpp — recording into a DrawList and comparing two.
#include "graphics/draw_list.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace orvalume::graphics {

namespace {

// Offsets and lengths are kept in 32 bits; a larger size is capped at the maximum rather than
// wrapped.
std::uint32_t narrow_size(std::size_t n) {
    return static_cast<std::uint32_t>(std::min<std::size_t>(n, std::numeric_limits<std::uint32_t>::max()));
}

}  // namespace

void DrawList::clear() {
    commands_.clear();
    text_.clear();
    pictures_.clear();
}

void DrawList::add_text(DrawCommand command, std::string_view text, std::string_view family) {
    // The text starts where the store ends: with 10 bytes stored, text "Hi" gets text_at 10 and
    // its family starts at 12.
    command.text_at = narrow_size(text_.size());
    command.text_length = narrow_size(text.size());
    command.family_length = narrow_size(family.size());
    // Copying only the recorded lengths keeps a capped string consistent with its command; the
    // family bytes follow the text directly, as family_of expects.
    text_.insert(text_.end(), text.begin(), text.begin() + command.text_length);
    text_.insert(text_.end(), family.begin(), family.begin() + command.family_length);
    commands_.push_back(command);
}

void DrawList::add_image(DrawCommand command, const std::shared_ptr<Image>& image) {
    command.picture_slot = narrow_size(pictures_.size());
    pictures_.push_back(image);
    commands_.push_back(command);
}

std::string_view DrawList::text_of(const DrawCommand& command) const {
    return std::string_view(text_.data() + command.text_at, command.text_length);
}

std::string_view DrawList::family_of(const DrawCommand& command) const {
    return std::string_view(text_.data() + command.text_at + command.text_length, command.family_length);
}

const std::shared_ptr<Image>& DrawList::picture_of(const DrawCommand& command) const {
    static const std::shared_ptr<Image> none;
    // Once release_pictures empties the list every slot is out of range, so the shared empty
    // pointer comes back.
    return command.picture_slot < pictures_.size() ? pictures_[command.picture_slot] : none;
}

void DrawList::release_pictures() { pictures_.clear(); }

bool DrawList::starts_from_scratch() const {
    // A clipped clear leaves earlier pixels showing, so only an unclipped one counts.
    return !commands_.empty() && commands_.front().kind == DrawCommand::Kind::clear && commands_.front().flag;
}

bool DrawList::operator==(const DrawList& other) const {
    // Pictures compare through their calls (by content), not by holder.
    return commands_ == other.commands_ && text_ == other.text_;
}

}  // namespace orvalume::graphics
