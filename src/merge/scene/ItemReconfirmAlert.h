#pragma once
// The question an order asks when an item it needs is not on the board but waits in the bag: the missing
// items' pictures and a yes / no. It only records the answer; the scene acts once it has closed.

#include <vector>

#include "engine/core/Handle.h"
#include "framework/assets/AddressableRes.h"
#include "framework/ui/AlertPieces.h"
#include "framework/ui/VTImage.h"
#include "merge/core/config/ItemCfg.h"

namespace lb::merge {

class ItemReconfirmAlert final : public ReconfirmAlert {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_MergeItemReconfirm;

    static ItemReconfirmAlert* Create(const std::vector<ItemCfgPtr>& rows);
    void LoadItems(const std::vector<ItemCfgPtr>& rows);

    VTImage* Item1() const { return _item1.Get(); }
    VTImage* Item2() const { return _item2.Get(); }

  private:
    Handle<VTImage> _item1;
    Handle<VTImage> _item2;
};

}  // namespace lb::merge
