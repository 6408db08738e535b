// state/state_string.h — `StateString`, an observable std::string value for Python programs.
#pragma once

#include <string>

#include "state/state_value.h"

namespace orvalume::state {

class StateString : public StateValue<std::string> {
public:
    using StateValue::StateValue;
};

extern template class StateValue<std::string>;

}  // namespace orvalume::state
