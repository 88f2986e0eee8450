#pragma once
// The pooled glow that flies a finished task's worth to the progress bar (and a collected log to its task),
// shared by both room scenes. A glow that has landed must not sit on its target: its emitters stop and it
// fades, and it goes back to its pool once its last sparks are gone.

namespace lb {

class AnimationNode;
class Object;

// A glow from the pool may come back faded out with its emitters stopped: makes it whole again.
void ReadyProgressGlow(Object& glow);

// At the target: the emitters stop, the glow fades out, and the node returns to its pool a moment later.
void LandProgressGlow(AnimationNode& glow);

}  // namespace lb
