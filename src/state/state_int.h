// state/state_int.h — `StateInt`, an observable int value for Python programs.
#pragma once

#include "state/state_value.h"

namespace orvalume::state {

class StateInt : public StateValue<int> {
public:
    using StateValue::StateValue;
};

extern template class StateValue<int>;

}  // namespace orvalume::state
