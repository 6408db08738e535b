// widgets/animator.cpp — easing, lookup and clean-up of animation records.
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

double Animator::value(const std::string& key, double fallback) const {
    const Animation* animation = find(key);
    if (!animation) return fallback;
    double t = 1.0;  // also for a NaN duration, which then ends at once
    if (animation->duration > 0.0) {
        t = animation->elapsed / animation->duration;
        if (!(t >= 0.0)) t = 0.0;  // below 0, or NaN (infinite time over infinite duration)
        if (t > 1.0) t = 1.0;
    }
    if (animation->smooth) t = smoothstep(t);
    return (animation->to - animation->from) * t + animation->from;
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

void Animator::remove_finished() { std::erase_if(animations_, finished); }

void Animator::remove_finished(std::uint64_t mark) {
    std::erase_if(animations_, [mark](const Animation& animation) { return animation.order < mark && finished(animation); });
}

}  // namespace orvalume::widgets
