/*
 * Resets a tutorial step to its defaults and finds steps by number, null when absent.
 */
#include "puzzle/model/level/GuideCfg.h"

namespace lb {

void GuideStepCfg::Init(int guideID) {
    *this = GuideStepCfg(guideID);
}

const GuideStepCfg* GuideCfg::GetGuideStepCfg(int step) const {
    auto it = GuideStepCfgs.find(step);
    return it == GuideStepCfgs.end() ? nullptr : it->second.get();
}

}  // namespace lb
