// state/state_float.h — `StateFloat`, an observable double value for Python programs.
#pragma once

#include "state/state_value.h"

namespace orvalume::state {

class StateFloat : public StateValue<double> {
public:
    using StateValue::StateValue;
};

extern template class StateValue<double>;

}  // namespace orvalume::state
