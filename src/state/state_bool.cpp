// state/state_bool.cpp — the one instantiation of the shared state logic for bool.
#include "state/state_bool.h"

namespace orvalume::state {

template class StateValue<bool>;

}  // namespace orvalume::state
