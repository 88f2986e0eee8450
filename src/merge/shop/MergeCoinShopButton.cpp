/*
 * Decides whether the button's hint badge shows and keeps that answer fresh while the button is
 * active. Init runs UpdateHint, which sets the badge and then asks StartCheckHint for a repeating
 * timer; that timer calls UpdateHint again. A flag keeps the loop to one timer, and OnDisable ends
 * it.
 */
#include "merge/shop/MergeCoinShopButton.h"

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "merge/core/save/AlbumData.h"
#include "merge/core/save/MergeData.h"
#include "merge/core/shop/MergeCoinShopData.h"

namespace lb::merge {

bool MergeCoinShopButton::ShouldHint(MergeData& merge) {
    const MergeCoinShopData& shop = merge.GetMergeCoinShopData();
    if (shop.GetDailyDealCount(0) > 0) {
        return true;
    }
    // Counts only until the shop's data has been set up: an album that can open the shop with
    // DidInit() false gives true.
    if (merge.GetAlbumData().CanOpenCoinShop() && !shop.DidInit()) {
        return true;
    }
    return shop.GetRemainDealPanelTime() < 1;
}

void MergeCoinShopButton::Init() {
    UpdateHint();
}

void MergeCoinShopButton::UpdateHint() {
    // The child is looked up again on later passes for as long as the handle is empty.
    if (!_hint) {
        _hint = Handle<Object>(GetObject().Find("Hint"));
    }
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    if (_hint) {
        _hint->SetActive(user && user->MergeData() && ShouldHint(*user->MergeData()));
    }
    StartCheckHint();
}

bool MergeCoinShopButton::IsHintShown() const {
    return _hint && _hint->ActiveSelf();
}

void MergeCoinShopButton::StartCheckHint() {
    // UpdateHint comes here on every tick, so without the flag each tick would add another timer.
    if (_updatingHint || !GetObject().ActiveInHierarchy()) {
        return;
    }
    _updatingHint = true;
    _updateHint = GetWorld().Timers().Every(
        this, kCheckSeconds, [this] { UpdateHint(); }, kRepeatForever, Clock::Real);
}

void MergeCoinShopButton::StopCheckHint() {
    // Timer and flag are reset together; a flag left true would make StartCheckHint return early
    // and the checks would not resume.
    _updateHint.Stop();
    _updateHint = {};
    _updatingHint = false;
}

void MergeCoinShopButton::OnDisable() {
    StopCheckHint();
    VTButton::OnDisable();
}

namespace {
const ComponentRegistrar<MergeCoinShopButton> kMergeCoinShopButton("MergeCoinShopButton",
                                                                   [](ComponentFields<MergeCoinShopButton>& f) {
                                                                       f.Field("onClick",
                                                                               &MergeCoinShopButton::SetOperation);
                                                                   });
}  // namespace

}  // namespace lb::merge
