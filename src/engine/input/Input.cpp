#include "engine/input/Input.h"

namespace lb {

void Input::Dispatch() {}

}  // namespace lb
