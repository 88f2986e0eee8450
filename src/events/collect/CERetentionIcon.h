#pragma once
// The collect event's items on a level's warning bubble: the theme's item with the number of items that giving
// up the level would lose.

#include <string>

#include "engine/core/Handle.h"
#include "events/collect/CollectEventCfg.h"
#include "framework/ui/VTNode.h"

namespace lb {

class VTImage;
class VTText;

class CERetentionIcon final : public VTNode {
  public:
    static constexpr const char* kSpritePrefix = "Retention-CollectEvent-Icon";

    // The theme's item picture and `count` under it; a theme without a picture keeps the template's.
    void Init(events::CollectEventType type, int count);
    std::string LabelText() const;

  private:
    void Bind();

    Handle<VTText> _label;
    Handle<VTImage> _icon;
    bool _bound = false;
};

}  // namespace lb
