/*
 * Builds the merge scene's left and right docked panels from their templates and passes calls on
 * to the widgets inside. Create instantiates a template and returns the panel component; Init then
 * finds the child widgets by path and keeps them in handles, and SetEnabled, the coin updates and
 * the position getters work through those handles. A child that was not found leaves an empty
 * handle, which is tested before use, so a panel still works with part of its template absent.
 */
#include "merge/scene/MergeHud.h"

#include "economy/views/CurrencyPanels.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/Tweens.h"
#include "merge/scene/EnergyPanel.h"

namespace lb::merge {

namespace {

// Gives null when there is no template loader, when the template can't be built, or when its root
// carries no T, so callers of Create must test the result.
template <class T>
T* BuildSide(World& world, const char* address) {
    if (!TemplateLoader::HasInstance()) {
        return nullptr;
    }
    Object* built = TemplateLoader::Instance().Instantiate(address, world);
    return built ? built->Get<T>() : nullptr;
}

template <class T>
Handle<T> Part(Object& root, const char* path) {
    Object* found = root.Find(path);
    return Handle<T>(found ? found->Get<T>() : nullptr);
}

}  // namespace

MergeLeftUI* MergeLeftUI::Create(World& world) {
    return BuildSide<MergeLeftUI>(world, kTemplate);
}

// The side is set before the base Init runs, and the children are looked up after it. The back
// button is looked up but gets no Init call here, unlike the other three.
void MergeLeftUI::Init() {
    SetDirection(UIDirection::Left);
    BaseUIPanel::Init();
    _albumButton = Part<merge::AlbumButton>(GetObject(), "AlbumButton");
    _coinPanel = Part<lb::CoinPanel>(GetObject(), "CoinPanel");
    _backButton = Part<VTButton>(GetObject(), "BackButton");
    _mergeOrderPanel = Part<merge::MergeOrderPanel>(GetObject(), "MergeOrderPanel");
    if (_albumButton) {
        _albumButton->Init();
    }
    if (_coinPanel) {
        _coinPanel->Init();
    }
    if (_mergeOrderPanel) {
        _mergeOrderPanel->Init();
    }
}

void MergeLeftUI::SetEnabled(bool enabled) {
    BaseUIPanel::SetEnabled(enabled);
    if (_coinPanel) {
        _coinPanel->SetEnabled(enabled);
    }
    if (_backButton) {
        _backButton->SetEnabled(enabled);
    }
    if (_albumButton) {
        _albumButton->SetEnabled(enabled);
    }
    if (_mergeOrderPanel) {
        _mergeOrderPanel->SetEnabled(enabled);
    }
}

void MergeLeftUI::UpdatedCoinsImmediately() {
    if (_coinPanel) {
        _coinPanel->UpdatedCoinsImmediately();
    }
}

void MergeLeftUI::UpdatedCoins() {
    if (_coinPanel) {
        _coinPanel->UpdatedCoins();
    }
}

// Where collected coins should fly to: the counter's icon, or the panel's own position when there
// is no counter.
glm::vec2 MergeLeftUI::CollectCoinPosition() const {
    return _coinPanel ? _coinPanel->GetIconPosition() : GetObject().WorldPosition();
}

glm::vec2 MergeLeftUI::BackButtonPosition() const {
    return _backButton ? _backButton->GetObject().WorldPosition() : GetObject().WorldPosition();
}

void MergeLeftUI::PlayBackButtonClaimAnimation() {
    if (!_backButton) {
        return;
    }
    Handle<Object> button = &_backButton->GetObject();
    Sequence(this)
        .Append(ScaleTo(button, 1.1f, 0.15f).Ease(Ease::InSine))
        .Append(ScaleTo(button, 0.95f, 0.1f).Ease(Ease::OutSine))
        .Append(ScaleTo(button, 1.0f, 0.067f).Ease(Ease::OutSine));
}

MergeRightUI* MergeRightUI::Create(World& world) {
    return BuildSide<MergeRightUI>(world, kTemplate);
}

void MergeRightUI::Init() {
    SetDirection(UIDirection::Right);
    BaseUIPanel::Init();
    _energyPanel = Part<merge::EnergyPanel>(GetObject(), "EnergyPanel");
    _itemInfoPanel = Part<merge::ItemInfoPanel>(GetObject(), "ItemInfoPanel");
    _inventoryButton = Part<merge::InventoryButton>(GetObject(), "InventoryButton");
    if (_energyPanel) {
        _energyPanel->Init();
    }
    if (_itemInfoPanel) {
        _itemInfoPanel->Init();
    }
    if (_inventoryButton) {
        _inventoryButton->Init();
    }
}

void MergeRightUI::SetEnabled(bool enabled) {
    BaseUIPanel::SetEnabled(enabled);
    if (_energyPanel) {
        _energyPanel->SetEnabled(enabled);
    }
    if (_itemInfoPanel) {
        _itemInfoPanel->SetEnabled(enabled);
    }
    if (_inventoryButton) {
        _inventoryButton->SetEnabled(enabled);
    }
}

namespace {
// No fields are bound from the template, because Init finds the children by path; renaming a child
// in the prefab means changing the path there too.
const ComponentRegistrar<MergeLeftUI> kMergeLeftUI("MergeLeftUI", [](ComponentFields<MergeLeftUI>&) {});
const ComponentRegistrar<MergeRightUI> kMergeRightUI("MergeRightUI", [](ComponentFields<MergeRightUI>&) {});
}  // namespace

}  // namespace lb::merge
