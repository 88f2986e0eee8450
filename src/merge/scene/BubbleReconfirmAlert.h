#pragma once
// The question before a bubble turns into cash: the item in its bubble and a yes / no. It only records the
// answer; the scene acts once it has closed.

#include "engine/core/Handle.h"
#include "framework/ui/AlertPieces.h"
#include "framework/ui/VTImage.h"
#include "merge/core/config/ItemCfg.h"

namespace lb::merge {

class BubbleReconfirmAlert final : public ReconfirmAlert {
  public:
    static constexpr const char* kAddress = "Merge/GameAlert/BubbleReconfirmAlert.prefab";

    static BubbleReconfirmAlert* Create(const ItemCfg& row);

    VTImage* ItemImage() const { return _itemImage.Get(); }

  private:
    Handle<VTImage> _itemImage;
};

}  // namespace lb::merge
