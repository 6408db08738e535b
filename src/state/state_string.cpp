// state/state_string.cpp — the one instantiation of the shared state logic for std::string.
#include "state/state_string.h"

namespace orvalume::state {

template class StateValue<std::string>;

}  // namespace orvalume::state
