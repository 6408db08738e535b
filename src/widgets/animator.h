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
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "widgets/animation.h"

namespace orvalume::widgets {

double smoothstep(double t);

// Truncates toward zero into an int, saturating at the int range; NaN gives
// `nan_value`. Used wherever an animated double becomes a pixel coordinate.
int saturate_to_int(double value, int nan_value);

class Animator {
public:
    void add(std::string key, double from, double to, double duration, bool smooth);
    void advance(double dt);
    double value(const std::string& key, double fallback) const;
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

    std::vector<Animation> animations_;  // in the order of add
    std::uint64_t added_ = 0;
};

}  // namespace orvalume::widgets
