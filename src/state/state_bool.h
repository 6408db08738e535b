// state/state_bool.h — `StateBool`, an observable bool value for Python programs.
#pragma once

#include "state/state_value.h"

namespace orvalume::state {

class StateBool : public StateValue<bool> {
public:
    using StateValue::StateValue;
};

extern template class StateValue<bool>;

}  // namespace orvalume::state
