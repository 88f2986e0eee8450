// The merge energy on a won level's success popup: the counter on the popup's top strip shows the energy the
// player had before the level, without its countdown, offline note or plus, and counts up by the level's energy
// when the popup's icons land on it. The record already holds that energy; only its displayed count waits for
// the landing, and it is released also when the popup goes without its flight, so the counters never lag behind.

#include "merge/lobby/MergeLevelPanels.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "merge/core/save/EnergyData.h"
#include "merge/core/save/MergeData.h"
#include "merge/scene/EnergyPanel.h"
#include "puzzle/level/alerts/GameSuccessAlert.h"
#include "puzzle/level/alerts/LevelPopupPanels.h"

namespace lb::merge {

namespace {

EnergyData* PlayerEnergy() {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    auto merge = user ? user->MergeData() : nullptr;
    return merge ? &merge->GetEnergyData() : nullptr;
}

}  // namespace

void LevelEnergyLanding::Bind(GameSuccessAlert& popup, EnergyPanel& panel) {
    _panel = &panel;
    _pending = popup.ShownEnergy();
    panel.Init();
    panel.SetCanShowTime(false);
    panel.SetOfflineIconActive(false);
    panel.SetInteractable(false);
    if (VTImage* plus = panel.PlusIcon()) {
        plus->SetActive(false);
    }
    popup.OnEnergyLanded.Add(this, &LevelEnergyLanding::Land);
}

void LevelEnergyLanding::Land(int count) {
    if (_pending <= 0) {
        return;
    }
    // The icons carry what the popup showed; what is still held back is never exceeded.
    const int shown = std::min(count, _pending);
    _pending = 0;
    if (EnergyPanel* panel = _panel.Get()) {
        panel->AddDisplayCount(shown, GameSuccessAlert::kEnergyCountSeconds);
    }
    if (EnergyData* energy = PlayerEnergy()) {
        energy->AddTempEnergy(shown);
    }
}

void LevelEnergyLanding::OnDestroy() {
    // Gone before its icons landed: the energy shows at once wherever it is counted next.
    if (_pending > 0) {
        if (EnergyData* energy = PlayerEnergy()) {
            energy->AddTempEnergy(_pending);
        }
        _pending = 0;
    }
}

Object* LevelEnergyLanding::AttachTo(LevelAlert& popup, GameData&) {
    auto* success = dynamic_cast<GameSuccessAlert*>(&popup);
    Object* found = success ? popup.GetObject().Find(GameSuccessAlert::kEnergyPanel) : nullptr;
    EnergyPanel* panel = found ? found->Get<EnergyPanel>() : nullptr;
    if (!panel || !found->ActiveSelf() || success->ShownEnergy() <= 0) {
        return nullptr;
    }
    Object& holder = popup.GetWorld().CreateObject("MergeEnergyLanding", &popup.GetObject());
    holder.Add<LevelEnergyLanding>().Bind(*success, *panel);
    return &holder;
}

namespace {
const LevelPopupPanel kEnergyOnSuccess(LevelPopupKind::Success, "merge", &LevelEnergyLanding::AttachTo);
const ComponentRegistrar<LevelEnergyLanding> kLevelEnergyLanding("LevelEnergyLanding",
                                                                 [](ComponentFields<LevelEnergyLanding>&) {});
}  // namespace

}  // namespace lb::merge
