/*
 * Builds the popup shown after a loss on top of the start popup's set-up, and turns its two exits,
 * retry and close, into events for the level scene. The factories look up the figure and then run
 * the inherited Setup, which fills the sheet through virtual hooks. A retry puts the chosen
 * boosters into the shared game data before its event is raised. Where an event has no listener,
 * the popup closes itself instead.
 */
#include "puzzle/level/alerts/GameFailAlert.h"

#include <string>

#include "economy/shop/ShopOpeners.h"
#include "engine/template/ComponentRegistry.h"
#include "framework/ui/AlertRole.h"
#include "puzzle/level/alerts/FailRole.h"
#include "puzzle/level/hud/LevelUi.h"
#include "puzzle/model/level/GameData.h"

namespace lb {

GameFailAlert* GameFailAlert::Create(std::shared_ptr<GameData> gameData) {
    // Worked out first, because the next line moves the pointer away.
    const bool video = OfferBoosterVideo(gameData.get());
    return Create(std::move(gameData), video);
}

GameFailAlert* GameFailAlert::Create(std::shared_ptr<GameData> gameData, bool showVideoAds) {
    if (!gameData) {
        return nullptr;
    }
    GameFailAlert* alert = Build<GameFailAlert>(TemplateFor(kLooks, gameData.get()));
    if (!alert) {
        return nullptr;
    }
    // Must come before Setup, whose last step is the virtual FitResolution; with an empty handle
    // the figure would be neither placed nor initialised.
    alert->_roleNode = Handle<AlertRole>(level_ui::Find<AlertRole>(alert->GetObject(), fail_role::kNode));
    alert->Setup(std::move(gameData), showVideoAds);
    return alert;
}

GameFailAlert* GameFailAlert::CreateAt(std::string_view address, std::shared_ptr<GameData> gameData) {
    if (!gameData) {
        return nullptr;
    }
    const bool video = OfferBoosterVideo(gameData.get());
    GameFailAlert* alert = Build<GameFailAlert>(std::string(address));
    if (!alert) {
        return nullptr;
    }
    alert->_roleNode = Handle<AlertRole>(level_ui::Find<AlertRole>(alert->GetObject(), fail_role::kNode));
    alert->Setup(std::move(gameData), video);
    return alert;
}

std::string GameFailAlert::PlayButtonTitle() const {
    return level_ui::Text("Common.Retry", LocalizedFileTag::Common);
}

void GameFailAlert::FitResolution() {
    GameStartAlert::FitResolution();
    fail_role::Fit(_roleNode.Get(), _fitScale);
}

void GameFailAlert::PlayShowAnimation(AlertAnimation animation) {
    // Back from the life shop the figure is already there and the loss is not told again.
    const bool returning = IsPushBack();
    GameStartAlert::PlayShowAnimation(animation);
    if (!returning) {
        PlayRoleShowAnimation();
    }
}

void GameFailAlert::PlayRoleShowAnimation() {
    fail_role::Show(_roleNode.Get());
}

void GameFailAlert::PlayDismissAnimation(AlertAnimation animation) {
    GameStartAlert::PlayDismissAnimation(animation);
    fail_role::Dismiss(_roleNode.Get());
}

void GameFailAlert::RetryAction() {
    if (!IsEnabled()) {
        return;
    }
    // Checked before TakeChoice, so a trip to the shop does not use up the choice.
    if (PlaysOnMainLives() && !HasLives()) {
        // The player gets lives in the shop and taps retry again.
        shop_openers::OpenLifeShop(*this, shop_openers::OutOfLivesPayScene(_gameData.get()));
        return;
    }
    if (TakeChoice()) {
        DidPlay();
    }
}

void GameFailAlert::DidPlay() {
    // The boosters go into _gameData first, since the listener receives that same object.
    CheckUsePreBooster();
    StopVideoButton(false);
    if (!OnGameFailAlertDidRetry.IsEmpty()) {
        // The level scene switches; the popup stays on screen until the switch takes it away.
        SetEnabled(false);
        OnGameFailAlertDidRetry.Raise(_gameData);
    } else {
        // With no listener to take over, a won booster's overlay is destroyed and the inherited
        // dismissal runs, bypassing the override below, which would raise the other event.
        StopVideoButton(true);
        GameStartAlert::DismissAlert();
    }
}

void GameFailAlert::DismissAlert() {
    if (OnGameFailAlertDidDismiss.IsEmpty()) {
        GameStartAlert::DismissAlert();
        return;
    }
    // Closed once, whatever arrives meanwhile; the popup stays until the scene switch takes it away.
    if (!TakeChoice(true)) {
        return;
    }
    StopVideoButton(false);
    SetEnabled(false);
    OnGameFailAlertDidDismiss.Raise();
}

void GameFailAlert::OnRecycle() {
    // Listeners belong to one opening; left in place they would also hear a reused popup.
    GameStartAlert::OnRecycle();
    OnGameFailAlertDidDismiss.Clear();
    OnGameFailAlertDidRetry.Clear();
}

const ComponentRegistrar<GameFailAlert> kGameFailAlert("GameFailAlert", [](ComponentFields<GameFailAlert>& f) {
    f.Field("type", &GameFailAlert::SetType)
        .Operation("RetryAction", &GameFailAlert::RetryAction)
        .Operation("VideoAction", &GameFailAlert::VideoAction)
        .Operation("CloseButtonAction", &GameFailAlert::CloseButtonAction);
});

}  // namespace lb
