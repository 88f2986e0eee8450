/*
 * Shows the current player's tulip count on a panel. It refreshes once from Init and again on each
 * tulip update event, which it hears only between OnEnable and OnDisable.
 */
#include "economy/views/TulipPanel.h"

#include "data/DataConstant.h"
#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/TulipData.h"
#include "engine/template/ComponentRegistry.h"
#include "framework/core/VTEventCenter.h"

namespace lb {
namespace {

// Null when there is no data manager, user or tulip data; both refreshes then leave the label as
// it is. The pointer carries no ownership, so use it at once and don't store it.
const TulipData* Tulips() {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    return user ? user->TulipData().get() : nullptr;
}

}  // namespace

void TulipPanel::Init() {
    BasePanel::Init();
    UpdatedTulipsImmediately();
}

void TulipPanel::OnEnable() {
    BasePanel::OnEnable();
    if (auto* events = VTEventCenter::Instance()) {
        events->AddListener(DataConstant::CustomEvent_UpdatedTulips, this, &TulipPanel::UpdatedTulips);
    }
}

void TulipPanel::OnDisable() {
    if (auto* events = VTEventCenter::Instance()) {
        events->RemoveListener(DataConstant::CustomEvent_UpdatedTulips, this, &TulipPanel::UpdatedTulips);
    }
    BasePanel::OnDisable();
}

void TulipPanel::UpdatedTulips() {
    if (const TulipData* tulips = Tulips()) {
        UpdateCountLabel(tulips->DisplayCount(), true);
    }
}

void TulipPanel::UpdatedTulipsImmediately() {
    if (const TulipData* tulips = Tulips()) {
        UpdateCountLabel(tulips->DisplayCount(), false);
    }
}

namespace {

const ComponentRegistrar<TulipPanel> kTulipPanel("TulipPanel", [](ComponentFields<TulipPanel>& f) {
    f.Field("onClick", &TulipPanel::SetOperation);
});

}  // namespace
}  // namespace lb
