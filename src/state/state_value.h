// state/state_value.h — the logic shared by the four observable values: one
// stored value and the subscribers called with it on every set.
//
// Notification order: set stores the value, then calls the subscribers that
// existed when it began, in subscription order, each with the value stored at
// the moment of its call. Every set notifies, also when the value is
// unchanged. A subscriber may call set (the nested round runs to completion
// first) or subscribe (the newcomer is first called by the next set). An
// exception from a subscriber leaves set at once, with the new value stored
// and the later subscribers of that round not called.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <type_traits>
#include <utility>

namespace orvalume::state {

template <typename T>
class StateValue {
public:
    // Scalars travel by value; a string is handed out as a const reference
    // to the stored text.
    using Ref = std::conditional_t<std::is_scalar_v<T>, T, const T&>;
    using Subscriber = std::function<void(Ref)>;

    explicit StateValue(T value) : value_(std::move(value)) {}

    Ref get() const { return value_; }

    void set(T value) {
        value_ = std::move(value);
        // By index up to the count at the start: subscribers added during the
        // round wait for the next set.
        const std::size_t count = subscribers_.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Subscriber& subscriber = subscribers_[i];
            if (subscriber) subscriber(value_);
        }
    }

    void subscribe(Subscriber subscriber) { subscribers_.push_back(std::move(subscriber)); }

private:
    T value_;
    // A deque, not a vector: appending never moves the existing entries, so
    // a subscriber that subscribes another one while it runs is not moved
    // (and destroyed) under its own feet.
    std::deque<Subscriber> subscribers_;
};

}  // namespace orvalume::state
