/*
 * Folds the enabled opacity groups on an object and its ancestors into one effect, from the object
 * upwards.
 */
#include "engine/scene/OpacityGroup.h"

#include "engine/scene/Object.h"

namespace lb {

OpacityGroup::Effect OpacityGroup::At(const Object& object) {
    Effect effect;
    for (const Object* o = &object; o; o = o->Parent()) {
        const auto* group = o->Get<OpacityGroup>();
        if (!group || !group->Enabled()) {
            continue;
        }
        effect.alpha *= group->_alpha;
        effect.blocksInput = effect.blocksInput && group->_blocksInput;
        effect.interactable = effect.interactable && group->_interactable;
        // This group has already been counted, so only the groups above it are left out.
        if (group->_ignoreParents) {
            break;
        }
    }
    return effect;
}

}  // namespace lb
