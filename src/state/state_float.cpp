// state/state_float.cpp — the one instantiation of the shared state logic for double.
#include "state/state_float.h"

namespace orvalume::state {

template class StateValue<double>;

}  // namespace orvalume::state
