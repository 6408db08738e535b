// widgets/animator.h — the running animations of one App. The Animator knows
// nothing of widgets: records are found by their text key, and the App turns
// their values into widget bounds each frame.
//
//   smoothstep        the easing curve t*t*(3-2t)
//   Animator::add     appends a record (keys may repeat; lookups see the first)
//   advance           moves every record's clock on
//   value             the eased value of the first record with a key
//   is_running        whether the first record with a key has time left
//   remove_finished   drops the records whose time is used up (all of them,
//                     or those added before a point in the sequence of adds)
//   geometry_value    value for a widget id and one of the four geometry
//                     properties, found through an index without building
//                     the key (the frame update asks it for every widget)
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "widgets/animation.h"

namespace orvalume::widgets {

double smoothstep(double t);

// Truncates toward zero into an int, saturating at the int range; NaN gives
// `nan_value`. Used wherever an animated double becomes a pixel coordinate.
int saturate_to_int(double value, int nan_value);

// The widget properties that animations move, in the order of their keys'
// names "x", "y", "width" and "height".
enum class Geometry : std::uint8_t { x, y, width, height };

class Animator {
public:
    void add(std::string key, double from, double to, double duration, bool smooth);
    void advance(double dt);
    double value(const std::string& key, double fallback) const;
    // value() of the key id + ":" + the property's name.
    double geometry_value(std::string_view id, Geometry property, double fallback) const;
    bool empty() const { return animations_.empty(); }
    bool is_running(const std::string& key) const;
    void remove_finished();
    // How many records were added so far: a mark that every later record
    // reaches or passes.
    std::uint64_t added() const { return added_; }
    // remove_finished for the records added before `mark` only; later ones
    // stay, finished or not.
    void remove_finished(std::uint64_t mark);

    const std::vector<Animation>& animations() const { return animations_; }

private:
    const Animation* find(const std::string& key) const;
    // Rebuilds geometry_ when the records changed since it was built.
    void index_geometry() const;

    std::vector<Animation> animations_;  // in the order of add
    std::uint64_t added_ = 0;
    // For each widget id that a geometry key names, the first record of each
    // of its four properties (or none). The ids are views of the records'
    // keys, so the index is rebuilt after every change of the records.
    static constexpr std::uint32_t kNone = UINT32_MAX;
    mutable std::unordered_map<std::string_view, std::array<std::uint32_t, 4>> geometry_;
    mutable bool geometry_stale_ = true;
};

}  // namespace orvalume::widgets
