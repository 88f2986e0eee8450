/*
 * Runs the level's booster buttons, the tip beside them and the settings panel. A tap on a booster
 * first closes the settings; a locked one then toggles its tip, while any other is passed on
 * through OnClickBooster. The host answers by calling SelectedBooster or UnselectedBooster, which
 * set what can be tapped. The tip and the settings panel are held by handles, and opening either
 * one by a tap closes the other.
 */
#include "puzzle/level/hud/GameRightUI.h"

#include "data/DataManager.h"
#include "data/app/AppSettings.h"
#include "data/user/UserData.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/VTButton.h"
#include "puzzle/level/Booster.h"
#include "puzzle/level/hud/BoosterLockedTip.h"
#include "puzzle/level/hud/GameLeftUI.h"
#include "puzzle/level/hud/LevelUi.h"
#include "puzzle/model/level/GameData.h"
#include "services/ads/AdManager.h"

namespace lb {

GameRightUI* GameRightUI::Create(const GameData& gameData, Object* parent) {
    Object* object = level_ui::Build(level_ui::ForDifficulty(gameData, kNormal, kHard, kSuperHard), parent);
    GameRightUI* panel = object ? object->Get<GameRightUI>() : nullptr;
    if (panel) {
        panel->Init(gameData);
    }
    return panel;
}

void GameRightUI::Init(const GameData& gameData) {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    // Buttons are found by their number in the template, and a missing one is skipped.
    for (int i = 1; i <= 3; ++i) {
        auto* button = level_ui::Find<BoosterButton>(GetObject(), "RightPanel/BoosterButton_" + std::to_string(i));
        if (!button) {
            continue;
        }
        // The key is the type the button carries, not its place in the row, so the template can
        // order boosters freely.
        _boosterButtons[button->Type()] = Handle<BoosterButton>(button);
        // Init has to come first: UpdatedBooster reads the unlimited state from the record that
        // Init fetches.
        button->Init();
        if (user) {
            button->UpdatedBooster(user->IsBoosterGuide(button->Type(), &gameData),
                                   user->IsBoosterLocked(button->Type(), &gameData));
        }
        // The click holds a handle, so a button that is gone arrives as null and
        // BoosterButtonAction returns at once.
        Handle<BoosterButton> handle(button);
        button->OnClickedEvent.Add(this, [this, handle] { BoosterButtonAction(handle.Get()); });
    }
    if (auto* settings = level_ui::Find<VTButton>(GetObject(), "RightPanel/SettingsButton")) {
        settings->OnClickedEvent.Add(this, &GameRightUI::SettingsAction);
    }
}

BoosterButton* GameRightUI::GetBoosterButton(BoosterType type) const {
    auto found = _boosterButtons.find(type);
    return found == _boosterButtons.end() ? nullptr : found->second.Get();
}

void GameRightUI::BoosterButtonAction(BoosterButton* button) {
    if (!button || !button->GetBooster()) {
        return;
    }
    DismissGameSettings();
    if (button->IsLocked()) {
        // A second tap on the same locked booster only closes its tip.
        const bool same = _boosterLockedTip && _boosterLockedTip->Type() == button->Type();
        DismissBoosterLockedTip();
        if (!same) {
            ShowTip(*button, nullptr);
        }
        return;
    }
    DismissBoosterLockedTip();
    OnClickBooster.Raise(button);
}

// Uses the locked tip's template with another text, and replaces a tip already open. An unknown
// type does nothing.
void GameRightUI::ShowEmptyTip(BoosterType type) {
    if (BoosterButton* button = GetBoosterButton(type)) {
        DismissBoosterLockedTip();
        const std::string text = level_ui::Text("GameScene.boosterEmpty");
        ShowTip(*button, &text);
    }
}

void GameRightUI::ShowTip(BoosterButton& button, const std::string* text) {
    BoosterLockedTip* tip = BoosterLockedTip::Create(kTipTemplate, button.Type(), &GetObject());
    if (!tip) {
        return;
    }
    // Create has already written the unlock level, so the other text has to be set after it.
    if (text) {
        tip->SetTipText(*text);
    }
    _boosterLockedTip = Handle<BoosterLockedTip>(tip);
    tip->GetObject().EnsureRect();
    // The tip is a child of the panel, not of the button, so the button's world position is
    // converted to the panel's space before the offset is added.
    const glm::vec2 local = GetObject().WorldToLocal(button.GetObject().WorldPosition());
    tip->GetObject().SetLocalPosition2D(local + glm::vec2{kTipOffsetX, 0.0f});
    tip->ShowAction();
    Handle<BoosterLockedTip> handle(tip);
    GetWorld().Timers().After(
        this, kTipSeconds,
        [this, handle] {
            // The timer closes only the tip it was started for. If a second tip opens one second
            // after the first, the first timer finds another handle and leaves the second its full
            // time.
            if (handle && _boosterLockedTip == handle) {
                DismissBoosterLockedTip();
            }
        },
        Clock::Real);
}

void GameRightUI::DismissBoosterLockedTip() {
    if (BoosterLockedTip* tip = _boosterLockedTip.Get()) {
        tip->HiddenAction();
    }
    // The handle is cleared at once, though the old tip is still fading. A new tip can thus open
    // straight away, and the old one removes itself.
    _boosterLockedTip = {};
}

void GameRightUI::SettingsAction() {
    DismissBoosterLockedTip();
    if (_gameSettings) {
        DismissGameSettings();
        return;
    }
    Object* panel = level_ui::Build(kSettingsTemplate, GetObject().Find("RightPanel"));
    if (!panel) {
        return;
    }
    _gameSettings = Handle<Object>(panel);
    // The outer button is hidden while the panel is open; the panel has a SettingsButton of its
    // own that closes it.
    level_ui::SetActive(GetObject(), "RightPanel/SettingsButton", false);
    auto settings = DataManager::Instance() ? DataManager::SharedAppSettings() : nullptr;
    auto bind = [&](const char* path, void (GameRightUI::*action)()) {
        if (auto* button = level_ui::Find<VTButton>(*panel, path)) {
            button->OnClickedEvent.Add(this, action);
        }
    };
    bind("QuitButton", &GameRightUI::QuitAction);
    bind("SettingsButton", &GameRightUI::DismissGameSettings);
    bind("SoundButton", &GameRightUI::SoundAction);
    bind("MusicButton", &GameRightUI::MusicAction);
    if (settings) {
        // The Off marks are set from the stored settings when the panel opens; after that each
        // toggle updates its own mark.
        level_ui::SetActive(*panel, "SoundButton/Off", !settings->IsEffectSoundOn());
        level_ui::SetActive(*panel, "MusicButton/Off", !settings->IsBackgroundSoundOn());
    }
    if (Object* bg = panel->Find("SettingsBg")) {
        // The background starts at full width and 0.3 of its height, so it unfolds vertically.
        bg->SetLocalScale2D({1.0f, 0.3f});
        ScaleTo(*bg, 1.0f, 0.3f).Ease(Ease::OutBack).RealTime();
    }
}

void GameRightUI::DismissGameSettings() {
    if (Object* panel = _gameSettings.Get()) {
        panel->Destroy();
        // The outer button comes back only if a panel was really open, so calling this without one
        // changes nothing on screen.
        level_ui::SetActive(GetObject(), "RightPanel/SettingsButton", true);
    }
    _gameSettings = {};
}

void GameRightUI::QuitAction() {
    // The panel is closed before the event, so listeners find the settings already gone.
    DismissGameSettings();
    OnGameSettingsDidQuit.Raise();
}

void GameRightUI::SoundAction() {
    if (auto settings = DataManager::Instance() ? DataManager::SharedAppSettings() : nullptr) {
        settings->SetIsEffectSoundOn(!settings->IsEffectSoundOn());
        DataManager::SaveAppData();
        // The setting is changed and saved even without a panel; only the mark needs one.
        if (Object* panel = _gameSettings.Get()) {
            level_ui::SetActive(*panel, "SoundButton/Off", !settings->IsEffectSoundOn());
        }
    }
}

void GameRightUI::MusicAction() {
    if (auto settings = DataManager::Instance() ? DataManager::SharedAppSettings() : nullptr) {
        // This is the new state, taken before the setter so that the steps below agree on it.
        const bool on = !settings->IsBackgroundSoundOn();
        settings->SetIsBackgroundSoundOn(on);
        DataManager::SaveAppData();
        if (Object* panel = _gameSettings.Get()) {
            level_ui::SetActive(*panel, "MusicButton/Off", !on);
        }
        // The ads' mute flag takes the new music state: music on mutes them.
        if (AdManager* ads = AdManager::Instance()) {
            ads->SetIsMute(on);
        }
        if (on) {
            SoundManager::PlayGameBackground(false);
        } else {
            SoundManager::StopBackground();
        }
    }
}

// Clears the other buttons' choice and limits taps to this type. It does not mark the button
// itself as chosen; that is done through the button's own SelectedBooster.
void GameRightUI::SelectedBooster(BoosterType type) {
    for (auto& [kind, button] : _boosterButtons) {
        // The button may refuse: an unlimited booster that is not being taught stays chosen,
        // though it still loses its taps below.
        if (kind != type && button && button->IsBoosterSelected()) {
            button->UnselectedBooster();
        }
    }
    // Only the chosen button takes taps while a booster waits for its cell.
    for (auto& [kind, button] : _boosterButtons) {
        if (button) {
            button->SetInteractable(kind == type);
        }
    }
    if (auto* settings = level_ui::Find<VTButton>(GetObject(), "RightPanel/SettingsButton")) {
        settings->SetInteractable(false);
    }
}

// Undoes SelectedBooster's limits: every button and the settings button take taps again, including
// an unlimited booster that stays chosen.
void GameRightUI::UnselectedBooster() {
    for (auto& [kind, button] : _boosterButtons) {
        if (button) {
            if (button->IsBoosterSelected()) {
                button->UnselectedBooster();
            }
            button->SetInteractable(true);
        }
    }
    if (auto* settings = level_ui::Find<VTButton>(GetObject(), "RightPanel/SettingsButton")) {
        settings->SetInteractable(true);
    }
}

void GameRightUI::SetEnabled(bool enabled) {
    LevelPanel::SetEnabled(enabled);
}

const ComponentRegistrar<GameRightUI> kGameRightUI("GameRightUI");

}  // namespace lb
