// widgets/animator.cpp — easing, lookup and clean-up of animation records,
// and the index of geometry keys by widget id.
#include "widgets/animator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace orvalume::widgets {

double smoothstep(double t) { return t * t * (3.0 - 2.0 * t); }

int saturate_to_int(double value, int nan_value) {
    if (std::isnan(value)) return nan_value;
    constexpr double lowest = static_cast<double>(std::numeric_limits<int>::min());
    constexpr double highest = static_cast<double>(std::numeric_limits<int>::max());
    const double truncated = std::trunc(value);
    if (truncated <= lowest) return std::numeric_limits<int>::min();
    if (truncated >= highest) return std::numeric_limits<int>::max();
    return static_cast<int>(truncated);
}

void Animator::add(std::string key, double from, double to, double duration, bool smooth) {
    animations_.push_back(Animation{std::move(key), from, to, duration, 0.0, smooth, added_++});
    geometry_stale_ = true;
}

void Animator::advance(double dt) {
    // A negative (or NaN) dt counts as 0, so no clock runs backwards or
    // turns into NaN.
    const double step = dt > 0.0 ? dt : 0.0;
    for (Animation& animation : animations_) animation.elapsed += step;
}

const Animation* Animator::find(const std::string& key) const {
    for (const Animation& animation : animations_) {
        if (animation.key == key) return &animation;
    }
    return nullptr;
}

namespace {

// The eased value of one record.
double eased(const Animation& animation) {
    double t = 1.0;  // also for a NaN duration, which then ends at once
    if (animation.duration > 0.0) {
        t = animation.elapsed / animation.duration;
        if (!(t >= 0.0)) t = 0.0;  // below 0, or NaN (infinite time over infinite duration)
        if (t > 1.0) t = 1.0;
    }
    if (animation.smooth) t = smoothstep(t);
    return (animation.to - animation.from) * t + animation.from;
}

// The property a key ends in (":x", ":y", ":width", ":height"), and so the
// widget id before it; none for another key. The four endings end in four
// different letters, so a key names at most one id and property.
bool split_geometry_key(std::string_view key, std::string_view& id, Geometry& property) {
    static constexpr std::string_view endings[] = {":x", ":y", ":width", ":height"};
    for (std::size_t p = 0; p < 4; ++p) {
        if (key.ends_with(endings[p])) {
            id = key.substr(0, key.size() - endings[p].size());
            property = static_cast<Geometry>(p);
            return true;
        }
    }
    return false;
}

}  // namespace

void Animator::index_geometry() const {
    if (!geometry_stale_) return;
    geometry_.clear();
    for (std::size_t i = 0; i < animations_.size(); ++i) {
        std::string_view id;
        Geometry property{};
        if (!split_geometry_key(animations_[i].key, id, property)) continue;
        auto [entry, made] = geometry_.try_emplace(id);
        if (made) entry->second.fill(kNone);
        std::uint32_t& slot = entry->second[static_cast<std::size_t>(property)];
        if (slot == kNone) slot = static_cast<std::uint32_t>(i);  // the first record of a key wins
    }
    geometry_stale_ = false;
}

double Animator::geometry_value(std::string_view id, Geometry property, double fallback) const {
    if (animations_.empty()) return fallback;
    index_geometry();
    const auto found = geometry_.find(id);
    if (found == geometry_.end()) return fallback;
    const std::uint32_t slot = found->second[static_cast<std::size_t>(property)];
    return slot == kNone ? fallback : eased(animations_[slot]);
}

double Animator::value(const std::string& key, double fallback) const {
    const Animation* animation = find(key);
    if (!animation) return fallback;
    return eased(*animation);
}


bool Animator::is_running(const std::string& key) const {
    const Animation* animation = find(key);
    return animation && animation->duration > animation->elapsed;
}

namespace {

// Written as "not (time left)" so that a NaN duration counts as finished
// instead of keeping its record, and its key, forever.
bool finished(const Animation& animation) {
    return !(animation.duration > 0.0 && animation.elapsed < animation.duration);
}

}  // namespace

void Animator::remove_finished() {
    if (std::erase_if(animations_, finished) > 0) geometry_stale_ = true;
}

void Animator::remove_finished(std::uint64_t mark) {
    const auto removed = std::erase_if(
        animations_, [mark](const Animation& animation) { return animation.order < mark && finished(animation); });
    if (removed > 0) geometry_stale_ = true;
}

}  // namespace orvalume::widgets
