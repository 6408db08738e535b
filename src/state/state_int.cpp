// state/state_int.cpp — the one instantiation of the shared state logic for int.
#include "state/state_int.h"

namespace orvalume::state {

template class StateValue<int>;

}  // namespace orvalume::state
