/*
 * Builds the popups that explain a merge item: its chain of levels, and beside it either the
 * sources it drops from or the products it yields. CreateItemInfoAlert picks the popup by the
 * item's type; each popup first runs the shared ItemInfoAlert::Init, which fits the size, sets the
 * title and lays out the chain, and then fills its own part. Rows come from MergeConfig, while the
 * player's collection decides which tiles show a picture and which a question mark. A tap on a
 * source tile pushes a further popup on top, so a player can walk back along the sources.
 */
#include "merge/scene/ItemInfoAlert.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/assets/Assets.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "engine/ui/SpriteImage.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTDeviceUtil.h"
#include "merge/board/ItemRes.h"
#include "merge/core/config/MergeConfig.h"
#include "merge/core/save/MergeData.h"

namespace lb::merge {

namespace {

// Gives an empty handle when either the child or its component is missing, so a template may leave
// a part out as long as the user of the handle tests it.
template <class T>
Handle<T> Part(Object& root, const char* path) {
    Object* found = root.Find(path);
    return Handle<T>(found ? found->Get<T>() : nullptr);
}

// The plate takes another picture at the size the template gives it.
void SetPlate(VTImage* plate, const char* sprite) {
    if (!plate || !Assets::HasInstance()) {
        return;
    }
    if (SpritePtr picture = Assets::Instance().Atlases().Find(sprite, "ItemInfoTile")) {
        plate->Image().SetSprite(std::move(picture));
    }
}

bool IsCollected(const ItemCfg& row) {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    auto merge = user ? user->MergeData() : nullptr;
    // Level counts as well as kind: having collected level 2 of an item says nothing here about
    // level 3. Without a player nothing is collected, and unknown tiles show their question mark.
    return merge && merge->IsCollected(row.ID, row.Level);
}

const MergeConfig* Config() {
    return MergeConfig::Instance();
}

// Tiles that have since been destroyed are left out, so the layout gets no null. The plain
// pointers are meant for immediate use.
std::vector<Object*> Objects(const auto& tiles) {
    std::vector<Object*> objects;
    for (const auto& tile : tiles) {
        if (tile) {
            objects.push_back(&tile->GetObject());
        }
    }
    return objects;
}

bool Contains(const std::vector<ItemCfgPtr>& rows, const ItemCfgPtr& row) {
    // Rows are matched by value, so two row objects for the same ID and level are equal. A null
    // row matches nothing.
    return std::any_of(rows.begin(), rows.end(),
                       [&row](const ItemCfgPtr& r) { return r && row && r->ID == row->ID && r->Level == row->Level; });
}

}  // namespace

// ---- tiles ----

void ItemInfoTile::FindParts() {
    // The search runs once per tile; finding either the plate or the icon is taken as proof that
    // it has been done.
    if (_bg || _itemIcon) {
        return;
    }
    Object& root = GetObject();
    _bg = Part<VTImage>(root, "Bg");
    _questionMark = Part<VTImage>(root, "QuestionMark");
    _arrow = Part<VTImage>(root, "Arrow");
    _itemIcon = Part<VTImage>(root, "ItemIcon");
}

void ItemInfoTile::ShowIcon(const ItemCfg& row) {
    if (VTImage* icon = _itemIcon.Get()) {
        icon->GetObject().SetActive(true);
        icon->SetScale(kIconScale);
        icon->SetAtlasName(ItemRes::GetItemAtlasName(&row));
    }
    // The mark and the icon share the tile, so showing one has to hide the other, whatever state
    // the template or an earlier Init left.
    if (_questionMark) {
        _questionMark->GetObject().SetActive(false);
    }
}

void ItemInfoTile::Init(const ItemCfgPtr& row, bool isChosen) {
    FindParts();
    _itemCfg = row;
    // A tile without a row keeps the look of its template.
    if (!row) {
        return;
    }
    // The arrow points on to the next level, so the last tile of a chain has none.
    if (_arrow) {
        _arrow->GetObject().SetActive(!row->IsMaxLevel());
    }
    // Tested before the collection, so the item the popup was opened for shows its picture even
    // when it is not recorded as collected.
    if (isChosen) {
        SetPlate(_bg.Get(), kChosenBg);
        ShowIcon(*row);
    } else if (!IsCollected(*row)) {
        if (_questionMark) {
            _questionMark->GetObject().SetActive(true);
        }
        if (_itemIcon) {
            _itemIcon->GetObject().SetActive(false);
        }
    } else {
        ShowIcon(*row);
    }
}

bool ItemInfoTile::IsQuestionShown() const {
    return _questionMark && _questionMark->GetObject().ActiveSelf();
}

bool ItemInfoTile::IsArrowShown() const {
    return _arrow && _arrow->GetObject().ActiveSelf();
}

void SourceInfoTile::Init(const ItemCfgPtr& row, bool) {
    FindParts();
    _itemCfg = row;
    if (row) {
        // A source is shown whether or not it was collected, since the tile is there to tell the
        // player where the item comes from.
        ShowIcon(*row);
    }
}

void SourceInfoTile::InfoAction() {
    // The tile opens nothing itself; it hands its row to the popup, which decides what to push.
    if (_itemCfg) {
        OnDidClickInfo.Raise(_itemCfg);
    }
}

void ProductInfoTile::Init(const ItemCfgPtr& row, bool isSource) {
    FindParts();
    _itemCfg = row;
    if (!row) {
        return;
    }
    if (IsCollected(*row)) {
        ShowIcon(*row);
        return;
    }
    if (_questionMark) {
        _questionMark->GetObject().SetActive(true);
    }
    if (_itemIcon) {
        _itemIcon->GetObject().SetActive(false);
    }
    // Only an unknown product changes its plate, and the popup's kind picks which one; a collected
    // product has returned above with the template's plate.
    SetPlate(_bg.Get(), isSource ? kUnknownSourceBg : kUnknownBoxBg);
}

// ---- the shared popup ----

void ItemInfoAlert::LoadResources() {
    LoadSpriteAtlas(kAtlas);
}

void ItemInfoAlert::FitResolution() {
    const float width = VTDeviceUtil::GetFitWinWidth();
    // The popup shrinks on narrow screens and is never enlarged. The ratio is rounded to
    // hundredths: a width of 0.876 of the base gives 0.88, and a width at or above the base gives
    // 1.
    _fitScale = width < kBaseWidth ? std::round(width / kBaseWidth * 100.0f) / 100.0f : 1.0f;
    if (VTNode* container = Container()) {
        container->SetScale(_fitScale);
    }
}

template <class T>
T* ItemInfoAlert::MakeTile(const char* address, Object* parent) {
    if (!TemplateLoader::HasInstance()) {
        return nullptr;
    }
    Object* built = TemplateLoader::Instance().Instantiate(address, GetObject().GetWorld(), parent);
    T* tile = built ? built->Get<T>() : nullptr;
    // An object built without the wanted component is removed again, as it would otherwise stay
    // under the layout as a child that no tile list knows.
    if (built && !tile) {
        built->Destroy();
    }
    return tile;
}

void ItemInfoAlert::Init(int itemID, int itemLevel) {
    VTAlertBase::Init();
    FitResolution();
    Object& root = GetObject();
    _title = Part<VTLocalizedText>(root, "Container/TitlePlate/TitleLabel");
    _itemLayout = Part<VTLayoutGroup>(root, "Container/ItemLayout");
    if (VTLocalizedText* title = _title.Get()) {
        title->SetLocalized(fmt::format("ItemGroup.{}", itemID), LocalizedFileTag::Merge);
    }
    const ItemGroupCfg* chain = Config() ? Config()->GetItemGroupCfg(static_cast<ItemID>(itemID)) : nullptr;
    VTLayoutGroup* layout = _itemLayout.Get();
    if (!chain || !layout) {
        return;
    }
    // The level comes from the chain's own key, so at most one tile is the chosen one; a level the
    // chain lacks leaves none chosen.
    for (const auto& [level, row] : chain->ItemCfgs) {
        if (ItemInfoTile* tile = MakeTile<ItemInfoTile>(ItemInfoTile::kTemplate, &layout->GetObject())) {
            tile->Init(row, level == itemLevel);
            _tiles.emplace_back(tile);
        }
    }
    // A short chain narrows the limit to its own length, so two tiles set it to 2; from four tiles
    // on the layout keeps the limit it came with.
    if (_tiles.size() <= 3) {
        layout->SetLimit(static_cast<int>(_tiles.size()));
    }
    layout->StartLayout(Objects(_tiles));
}

void ItemInfoAlert::FillProducts(VTLayoutGroup* layout, const std::vector<ItemCfgPtr>& rows, bool isSource,
                                 std::vector<Handle<ProductInfoTile>>& into) {
    if (!layout) {
        return;
    }
    for (const ItemCfgPtr& row : rows) {
        if (ProductInfoTile* tile = MakeTile<ProductInfoTile>(ProductInfoTile::kTemplate, &layout->GetObject())) {
            tile->Init(row, isSource);
            into.emplace_back(tile);
        }
    }
    // The whole list is laid out, not just the rows added now, so a second call with the same list
    // would place the earlier tiles again together with the new ones.
    layout->StartLayout(Objects(into));
}

// ---- plain items and their sources ----

BaseItemInfoAlert* BaseItemInfoAlert::Create(int itemID, int itemLevel) {
    return BuildAlert<BaseItemInfoAlert>(kAddress, {"ui/Kit.png", "MergeScene/Items.png", ItemInfoAlert::kAtlas},
                                         [&](BaseItemInfoAlert& alert) { alert.Init(itemID, itemLevel); });
}

void BaseItemInfoAlert::HideSidePanel() {
    if (_sidePanel) {
        _sidePanel->SetActive(false);
    }
    if (VTNode* container = Container()) {
        // Without the side panel the container moves to its own horizontal place for that case, as
        // its usual one leaves room for the panel.
        container->SetAnchoredPositionX(kNoSidePanelX);
    }
}

void BaseItemInfoAlert::Init(int itemID, int itemLevel) {
    ItemInfoAlert::Init(itemID, itemLevel);
    Object& root = GetObject();
    _sidePanel = root.Find("Container/SidePanel");
    _sourceItemLayout = Part<VTLayoutGroup>(root, "Container/SidePanel/SourceLayout");
    const MergeConfig* config = Config();
    const ItemGroupCfg* chain = config ? config->GetItemGroupCfg(static_cast<ItemID>(itemID)) : nullptr;
    const ItemCfgPtr row = chain ? chain->GetItemCfg(itemLevel) : nullptr;
    // Other kinds can be shown in this popup too, such as currencies, but they get no list of
    // sources. A source counts only when it is itself a product on the way, that is, when
    // IsMidProduct is set.
    const bool plain = row && (row->Type == ItemType::Base || (row->Type == ItemType::Source && row->IsMidProduct));
    // A plain row was read from the config, so the config is known to exist here and in the loop
    // below, which runs only when origins were found.
    const std::vector<ItemID>* origins = plain ? config->GetOriginID(static_cast<ItemID>(itemID)) : nullptr;
    if (!plain || !origins || origins->empty() || !_sourceItemLayout) {
        HideSidePanel();
        return;
    }
    for (ItemID origin : *origins) {
        int made = 0;
        // Levels are tried from the lowest, and each origin may add up to kTilesPerSource tiles.
        // If an origin drops the item from level 4 on, levels 1 to 3 are passed over and its tiles
        // begin at 4.
        for (ItemLevel level = 1; level <= kMaxItemLevel && made < kTilesPerSource; ++level) {
            auto source = config->GetSourceCfg(origin, level);
            if (!source) {
                // The first level without a source row ends this origin, so source levels have to
                // run from 1 without gaps to be found.
                break;
            }
            if (source->DropCfgs.empty() || !source->CanDropItem(static_cast<ItemID>(itemID))) {
                continue;
            }
            const ItemGroupCfg* sourceChain = config->GetItemGroupCfg(origin);
            ItemCfgPtr sourceRow = sourceChain ? sourceChain->GetItemCfg(level) : nullptr;
            SourceInfoTile* tile =
                sourceRow ? MakeTile<SourceInfoTile>(SourceInfoTile::kTemplate, &_sourceItemLayout->GetObject())
                          : nullptr;
            if (!tile) {
                // A tile that could not be made does not use up the origin's share, as the count
                // rises only after a tile is in the list.
                continue;
            }
            tile->Init(sourceRow, false);
            tile->OnDidClickInfo.Add(this, [this](ItemCfgPtr clicked) { OnDidClickInfo(clicked); });
            _sourceItems.emplace_back(tile);
            ++made;
        }
    }
    // Origins may be listed and still none of their levels drop the item; the panel then goes as
    // if there were no origins.
    if (_sourceItems.empty()) {
        HideSidePanel();
        return;
    }
    _sourceItemLayout->StartLayout(Objects(_sourceItems));
}

void BaseItemInfoAlert::OnDidClickInfo(const ItemCfgPtr& row) {
    if (!row || !IsEnabled()) {
        return;
    }
    // A source that is itself a mid product opens the popup that lists where it comes from;
    // another source opens the one that lists what it yields.
    VTAlertBase* next = row->IsMidProduct
                            ? static_cast<VTAlertBase*>(BaseItemInfoAlert::Create(ToInt(row->ID), row->Level))
                            : static_cast<VTAlertBase*>(SourceItemInfoAlert::Create(ToInt(row->ID), row->Level));
    if (next) {
        PushAlert(next);
    }
}

bool BaseItemInfoAlert::IsSidePanelShown() const {
    return _sidePanel && _sidePanel->ActiveSelf();
}

// ---- sources ----

SourceItemInfoAlert* SourceItemInfoAlert::Create(int itemID, int itemLevel) {
    return BuildAlert<SourceItemInfoAlert>(kAddress, {"ui/Kit.png", "MergeScene/Items.png", ItemInfoAlert::kAtlas},
                                           [&](SourceItemInfoAlert& alert) { alert.Init(itemID, itemLevel); });
}

void SourceItemInfoAlert::Init(int itemID, int itemLevel) {
    ItemInfoAlert::Init(itemID, itemLevel);
    Object& root = GetObject();
    _produceItemNode = root.Find("Container/Produce");
    _produceItemLayout = Part<VTLayoutGroup>(root, "Container/Produce/ProduceLayout");
    _nextLevelItemNode = root.Find("Container/NextLevel");
    _nextLevelItemLayout = Part<VTLayoutGroup>(root, "Container/NextLevel/NextLevelLayout");
    const MergeConfig* config = Config();
    if (!config) {
        return;
    }
    const std::vector<ItemCfgPtr> current = config->GetDropItemCfgs(static_cast<ItemID>(itemID), itemLevel);
    // The drops of the level above are read as well, to show what merging this source once more
    // would add.
    const std::vector<ItemCfgPtr> next = config->GetDropItemCfgs(static_cast<ItemID>(itemID), itemLevel + 1);
    // The shift is added to the present position, so running Init twice on one popup would move
    // the part twice.
    auto move = [](const Handle<Object>& node, glm::vec2 by) {
        if (node) {
            node->SetAnchoredPosition(node->AnchoredPosition() + by);
        }
    };
    if (!current.empty()) {
        FillProducts(_produceItemLayout.Get(), current, true, _produceTiles);
    } else {
        if (_produceItemNode) {
            _produceItemNode->SetActive(false);
        }
        // With nothing produced at this level, the next level's part is moved towards the room
        // that became free.
        move(_nextLevelItemNode, {0.0f, kShift});
    }
    std::vector<ItemCfgPtr> added;
    for (const ItemCfgPtr& row : next) {
        // Only what is new at the next level is listed: if this level drops A and B and the next
        // drops A, B and C, just C is shown. A known product at a different level counts as new.
        if (!Contains(current, row)) {
            added.push_back(row);
        }
    }
    // True both when the next level drops nothing and when it adds nothing to this one; the
    // produce part is then alone and is moved to suit.
    if (added.empty()) {
        if (_nextLevelItemNode) {
            _nextLevelItemNode->SetActive(false);
        }
        move(_produceItemNode, {-kShiftLeft, -kShift});
    } else {
        FillProducts(_nextLevelItemLayout.Get(), added, true, _nextTiles);
    }
}

bool SourceItemInfoAlert::IsProduceShown() const {
    return _produceItemNode && _produceItemNode->ActiveSelf();
}

bool SourceItemInfoAlert::IsNextLevelShown() const {
    return _nextLevelItemNode && _nextLevelItemNode->ActiveSelf();
}

// ---- boxes ----

BoxItemInfoAlert* BoxItemInfoAlert::Create(int itemID, int itemLevel) {
    return BuildAlert<BoxItemInfoAlert>(kAddress, {"ui/Kit.png", "MergeScene/Items.png", ItemInfoAlert::kAtlas},
                                        [&](BoxItemInfoAlert& alert) { alert.Init(itemID, itemLevel); });
}

void BoxItemInfoAlert::Init(int itemID, int itemLevel) {
    ItemInfoAlert::Init(itemID, itemLevel);
    Object& root = GetObject();
    _produceItemLayout = Part<VTLayoutGroup>(root, "Container/Produce/ProduceLayout");
    _nextLevelItemNode = root.Find("Container/NextLevel");
    _nextLevelItemLayout = Part<VTLayoutGroup>(root, "Container/NextLevel/NextLevelLayout");
    const MergeConfig* config = Config();
    if (!config) {
        return;
    }
    const std::vector<ItemCfgPtr> current = config->GetDropItemCfgs(static_cast<ItemID>(itemID), itemLevel);
    const std::vector<ItemCfgPtr> next = config->GetDropItemCfgs(static_cast<ItemID>(itemID), itemLevel + 1);
    // The false here gives unknown products the plate for boxes instead of the one for sources.
    FillProducts(_produceItemLayout.Get(), current, false, _produceTiles);
    // A next level without drops hides its part; the produce part stays where the template put it,
    // unlike in the source popup.
    if (next.empty()) {
        if (_nextLevelItemNode) {
            _nextLevelItemNode->SetActive(false);
        }
        return;
    }
    std::vector<ItemCfgPtr> added;
    for (const ItemCfgPtr& row : next) {
        if (!Contains(current, row)) {
            added.push_back(row);
        }
    }
    FillProducts(_nextLevelItemLayout.Get(), added, false, _nextTiles);
}

bool BoxItemInfoAlert::IsNextLevelShown() const {
    return _nextLevelItemNode && _nextLevelItemNode->ActiveSelf();
}

VTAlertBase* CreateItemInfoAlert(const ItemCfg& row) {
    const MergeConfig* config = MergeConfig::Instance();
    const int id = ToInt(row.ID);
    switch (row.Type) {
        case ItemType::Base:
        case ItemType::Currency:
            return BaseItemInfoAlert::Create(id, row.Level);
        case ItemType::Source: {
            // A source below its top level whose next level drops nothing is shown like a plain
            // item: at level 3 of 8 with no drops at level 4 it gets the base popup. At the top
            // level there is no next one to expect, so the rule does not apply. Without a config
            // it does not apply either.
            const bool nextDropsNothing =
                config && config->GetDropItemCfgs(row.ID, row.Level + 1).empty() && !row.IsMaxLevel();
            if (row.IsMidProduct || nextDropsNothing) {
                return BaseItemInfoAlert::Create(id, row.Level);
            }
            return SourceItemInfoAlert::Create(id, row.Level);
        }
        case ItemType::Box:
            return BoxItemInfoAlert::Create(id, row.Level);
        default:
            // Other types have no popup, so the caller has to expect null.
            return nullptr;
    }
}

namespace {
const ComponentRegistrar<ItemInfoTile> kItemInfoTile("ItemInfoTile", [](ComponentFields<ItemInfoTile>&) {});
const ComponentRegistrar<SourceInfoTile> kSourceInfoTile("SourceInfoTile", [](ComponentFields<SourceInfoTile>& f) {
    f.Operation("InfoAction", &SourceInfoTile::InfoAction);
});
const ComponentRegistrar<ProductInfoTile> kProductInfoTile("ProductInfoTile", [](ComponentFields<ProductInfoTile>&) {});
const ComponentRegistrar<BaseItemInfoAlert> kBaseItemInfoAlert("BaseItemInfoAlert",
                                                               [](ComponentFields<BaseItemInfoAlert>& f) {
                                                                   f.Operation("CloseButtonAction",
                                                                               &BaseItemInfoAlert::CloseButtonAction);
                                                               });
const ComponentRegistrar<SourceItemInfoAlert> kSourceItemInfoAlert(
    "SourceItemInfoAlert", [](ComponentFields<SourceItemInfoAlert>& f) {
        f.Operation("CloseButtonAction", &SourceItemInfoAlert::CloseButtonAction);
    });
const ComponentRegistrar<BoxItemInfoAlert> kBoxItemInfoAlert("BoxItemInfoAlert",
                                                             [](ComponentFields<BoxItemInfoAlert>& f) {
                                                                 f.Operation("CloseButtonAction",
                                                                             &BoxItemInfoAlert::CloseButtonAction);
                                                             });
}  // namespace

}  // namespace lb::merge
