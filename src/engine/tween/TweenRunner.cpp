/*
 * Constructs and destroys the runner; Advance has an empty body.
 */
#include "engine/tween/TweenRunner.h"

namespace lb {

TweenRunner::TweenRunner() = default;
TweenRunner::~TweenRunner() = default;
void TweenRunner::Advance(const FrameTime&) {}

}  // namespace lb
