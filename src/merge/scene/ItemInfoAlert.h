#pragma once
// The information popups of a chain level: every level of the chain in a row of tiles (levels never
// obtained show a question mark, save the one asked about), and beside it what concerns that level: the
// sources that produce a plain item (two lowest levels of each, tapped to open their own popup on top), or
// what a source or a box drops now and what its next level adds.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "framework/layout/VTLayoutGroup.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/ui/VTAlertBase.h"
#include "framework/ui/VTImage.h"
#include "framework/ui/VTNode.h"
#include "merge/core/config/ItemCfg.h"

namespace lb {
class VTRawImageWebp;
}

namespace lb::merge {

// One level of a chain: its picture (or a question mark) on a plate, an arrow to the next level.
class ItemInfoTile : public VTNode {
  public:
    static constexpr const char* kTemplate = "Merge/GameUI/ItemInfoTile.prefab";
    static constexpr const char* kChosenBg = "ItemInfoTile-ItemBg2";
    static constexpr float kIconScale = 0.95f;

    virtual void Init(const ItemCfgPtr& row, bool isChosen);
    const ItemCfgPtr& Row() const { return _itemCfg; }
    bool IsQuestionShown() const;
    bool IsArrowShown() const;

  protected:
    void FindParts();
    void ShowIcon(const ItemCfg& row);

    ItemCfgPtr _itemCfg;
    Handle<VTImage> _bg;
    Handle<VTImage> _questionMark;
    Handle<VTImage> _arrow;
    Handle<VTImage> _itemIcon;
};

// A source that makes the item; a tap opens that source's own popup.
class SourceInfoTile final : public ItemInfoTile {
  public:
    static constexpr const char* kTemplate = "Merge/GameUI/SourceInfoTile.prefab";

    void Init(const ItemCfgPtr& row, bool isChosen) override;
    void InfoAction();

    Event<ItemCfgPtr> OnDidClickInfo;
};

// What a source or a box drops: shown once the player has obtained it.
class ProductInfoTile final : public ItemInfoTile {
  public:
    static constexpr const char* kTemplate = "Merge/GameUI/ProductInfoTile.prefab";
    static constexpr const char* kUnknownSourceBg = "ItemInfoTile-ItemBg5";
    static constexpr const char* kUnknownBoxBg = "ItemInfoTile-ItemBg6";

    void Init(const ItemCfgPtr& row, bool isSource) override;
};

class ItemInfoAlert : public VTAlertBase {
  public:
    static constexpr const char* kAtlas = "MergeScene/MergeUI/ItemInfoTile.png";
    static constexpr float kBaseWidth = 1500.0f;

    float AlertContainerScale() const override { return _fitScale; }
    virtual void Init(int itemID, int itemLevel);
    const std::vector<Handle<ItemInfoTile>>& Tiles() const { return _tiles; }

  protected:
    void LoadResources() override;
    void FitResolution();
    template <class T>
    T* MakeTile(const char* address, Object* parent);
    // One product tile per row, laid out in the group.
    void FillProducts(VTLayoutGroup* layout, const std::vector<ItemCfgPtr>& rows, bool isSource,
                      std::vector<Handle<ProductInfoTile>>& into);

    float _fitScale = 1.0f;
    std::vector<Handle<ItemInfoTile>> _tiles;
    Handle<VTLocalizedText> _title;
    Handle<VTLayoutGroup> _itemLayout;
};

// A plain item, a currency or a middle product: the chain, and the sources that make it.
class BaseItemInfoAlert final : public ItemInfoAlert {
  public:
    static constexpr const char* kAddress = "Merge/GameUI/BaseItemInfoAlert.prefab";
    static constexpr int kTilesPerSource = 2;
    // Without the side panel the chain stands in the middle.
    static constexpr float kNoSidePanelX = 165.0f;

    static BaseItemInfoAlert* Create(int itemID, int itemLevel);
    void Init(int itemID, int itemLevel) override;
    void OnDidClickInfo(const ItemCfgPtr& row);
    const std::vector<Handle<SourceInfoTile>>& SourceTiles() const { return _sourceItems; }
    bool IsSidePanelShown() const;

  private:
    void HideSidePanel();

    std::vector<Handle<SourceInfoTile>> _sourceItems;
    Handle<Object> _sidePanel;
    Handle<VTLayoutGroup> _sourceItemLayout;
};

// A source: what it drops now, and what its next level adds.
class SourceItemInfoAlert final : public ItemInfoAlert {
  public:
    static constexpr const char* kAddress = "Merge/GameUI/SourceItemInfoAlert.prefab";
    static constexpr float kShift = 75.0f;
    static constexpr float kShiftLeft = 100.0f;

    static SourceItemInfoAlert* Create(int itemID, int itemLevel);
    void Init(int itemID, int itemLevel) override;
    const std::vector<Handle<ProductInfoTile>>& ProduceTiles() const { return _produceTiles; }
    const std::vector<Handle<ProductInfoTile>>& NextLevelTiles() const { return _nextTiles; }
    bool IsProduceShown() const;
    bool IsNextLevelShown() const;

  private:
    std::vector<Handle<ProductInfoTile>> _produceTiles;
    std::vector<Handle<ProductInfoTile>> _nextTiles;
    Handle<Object> _produceItemNode;
    Handle<VTLayoutGroup> _produceItemLayout;
    Handle<Object> _nextLevelItemNode;
    Handle<VTLayoutGroup> _nextLevelItemLayout;
};

// A box: what it holds now, and what its next level adds.
class BoxItemInfoAlert final : public ItemInfoAlert {
  public:
    static constexpr const char* kAddress = "Merge/GameUI/BoxItemInfoAlert.prefab";

    static BoxItemInfoAlert* Create(int itemID, int itemLevel);
    void Init(int itemID, int itemLevel) override;
    const std::vector<Handle<ProductInfoTile>>& ProduceTiles() const { return _produceTiles; }
    const std::vector<Handle<ProductInfoTile>>& NextLevelTiles() const { return _nextTiles; }
    bool IsNextLevelShown() const;

  private:
    std::vector<Handle<ProductInfoTile>> _produceTiles;
    std::vector<Handle<ProductInfoTile>> _nextTiles;
    Handle<VTLayoutGroup> _produceItemLayout;
    Handle<Object> _nextLevelItemNode;
    Handle<VTLayoutGroup> _nextLevelItemLayout;
};

// The information popup that tells about a row: plain items and currencies with their sources, sources with
// what they drop (a source whose next level drops nothing new is told about as a product), boxes with what they
// hold. Nothing for other kinds.
VTAlertBase* CreateItemInfoAlert(const ItemCfg& row);

}  // namespace lb::merge
