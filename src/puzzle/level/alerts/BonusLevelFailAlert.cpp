/*
 * Reuses the bonus start popup for a lost level, adding a figure and replacing play with retry.
 * Creation goes through the inherited Setup, which calls back into the overrides for the button,
 * its caption, the panels and the fitting. Retry and closing are reported through two events, and
 * when an event has no listener the popup simply closes itself.
 */
#include "puzzle/level/alerts/BonusLevelFailAlert.h"

#include <string>

#include "economy/shop/ShopOpeners.h"
#include "engine/template/ComponentRegistry.h"
#include "framework/ui/AlertRole.h"
#include "puzzle/level/alerts/FailRole.h"
#include "puzzle/level/hud/LevelUi.h"
#include "puzzle/model/level/GameData.h"

namespace lb {

BonusLevelFailAlert* BonusLevelFailAlert::Create(std::shared_ptr<GameData> gameData) {
    if (!gameData) {
        return nullptr;
    }
    BonusLevelFailAlert* alert = Build<BonusLevelFailAlert>(kTemplate);
    if (alert) {
        // The figure must be found before Setup, because Setup ends in FitResolution, whose
        // override here passes _roleNode on.
        alert->_roleNode = Handle<AlertRole>(level_ui::Find<AlertRole>(alert->GetObject(), fail_role::kNode));
        alert->Setup(std::move(gameData));
    }
    return alert;
}

std::string BonusLevelFailAlert::PlayButtonTitle() const {
    return level_ui::Text("Common.Retry", LocalizedFileTag::Common);
}

void BonusLevelFailAlert::FitResolution() {
    BonusLevelStartAlert::FitResolution();
    fail_role::Fit(_roleNode.Get(), _fitScale);
}

void BonusLevelFailAlert::PlayShowAnimation(AlertAnimation animation) {
    // Read before the base animation runs, so the answer describes the state in which the popup
    // was shown. When the popup is returning, the figure's entrance is not played again.
    const bool returning = IsPushBack();
    BonusLevelStartAlert::PlayShowAnimation(animation);
    if (!returning) {
        fail_role::Show(_roleNode.Get());
    }
}

void BonusLevelFailAlert::PlayDismissAnimation(AlertAnimation animation) {
    BonusLevelStartAlert::PlayDismissAnimation(animation);
    fail_role::Dismiss(_roleNode.Get());
}

void BonusLevelFailAlert::RetryAction() {
    if (!IsEnabled()) {
        return;
    }
    if (!HasLives()) {
        // The player gets lives in the shop and taps retry again.
        shop_openers::OpenLifeShop(*this, TAPayScene::OutOfLives);
        return;
    }
    // Comes after the check for lives, so a tap that leads to the life shop has not used up the
    // choice and retry can be tapped again.
    if (TakeChoice()) {
        DidPlay();
    }
}

void BonusLevelFailAlert::DidPlay() {
    // The running unlimited boosters join the game data first, so the listener receives them with
    // it.
    CheckUsePreBooster();
    if (!OnGameFailAlertDidRetry.IsEmpty()) {
        SetEnabled(false);
        OnGameFailAlertDidRetry.Raise(_gameData);
    } else {
        // Calls the base version by name: the override below would treat this as closing and could
        // raise the dismiss event.
        BonusLevelStartAlert::DismissAlert();
    }
}

void BonusLevelFailAlert::DismissAlert() {
    if (OnGameFailAlertDidDismiss.IsEmpty()) {
        BonusLevelStartAlert::DismissAlert();
        return;
    }
    if (TakeChoice(true)) {
        // With a listener the popup stays up but disabled, and what follows is up to the listener.
        SetEnabled(false);
        OnGameFailAlertDidDismiss.Raise();
    }
}

void BonusLevelFailAlert::OnRecycle() {
    BonusLevelStartAlert::OnRecycle();
    // Listeners are dropped on recycling, so a popup that is used again cannot call those of its
    // previous use.
    OnGameFailAlertDidDismiss.Clear();
    OnGameFailAlertDidRetry.Clear();
}

const ComponentRegistrar<BonusLevelFailAlert> kBonusLevelFailAlert(
    "BonusLevelFailAlert", [](ComponentFields<BonusLevelFailAlert>& f) {
        f.Field("type", &BonusLevelFailAlert::SetType)
            .Operation("RetryAction", &BonusLevelFailAlert::RetryAction)
            .Operation("CloseButtonAction", &BonusLevelFailAlert::CloseButtonAction);
    });

}  // namespace lb
