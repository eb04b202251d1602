#include "run/run_state.h"

namespace zobrik {

RunState run_state;

}  // namespace zobrik
