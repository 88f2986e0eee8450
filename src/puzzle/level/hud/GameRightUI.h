#pragma once
// The level's right panel: the three in-level booster buttons and the settings button, which opens a small
// panel with the sound and music switches and the quit button. A locked booster shows a tip instead.

#include <map>

#include "engine/core/Event.h"
#include "framework/assets/AddressableRes.h"
#include "puzzle/level/hud/BoosterButton.h"
#include "puzzle/level/hud/BoosterLockedTip.h"
#include "puzzle/level/hud/LevelPanel.h"

namespace lb {

class GameData;

class GameRightUI final : public LevelPanel {
  public:
    static constexpr const char* kNormal = AddressableRes::GamePrefab_GameRightUI;
    static constexpr const char* kHard = AddressableRes::GamePrefab_GameRightUIHard;
    static constexpr const char* kSuperHard = AddressableRes::GamePrefab_GameRightUISuperHard;
    static constexpr const char* kSettingsTemplate = AddressableRes::GamePrefab_GameSettings;
    static constexpr const char* kTipTemplate = AddressableRes::CommonPrefab_GameBoosterLocked;
    static constexpr float kTipOffsetX = -75.0f;
    static constexpr float kTipSeconds = 2.5f;

    static GameRightUI* Create(const lb::GameData& gameData, Object* parent);
    void Init(const lb::GameData& gameData);
    BoosterButton* GetBoosterButton(BoosterType type) const;
    void BoosterButtonAction(BoosterButton* button);
    void SettingsAction();
    void DismissGameSettings();
    void DismissBoosterLockedTip();
    void SelectedBooster(BoosterType type);
    void UnselectedBooster();
    // A tip beside a booster with none left, until the shop sells them in the level.
    void ShowEmptyTip(BoosterType type);
    BoosterLockedTip* LockedTip() const { return _boosterLockedTip.Get(); }
    bool IsSettingsOpen() const { return static_cast<bool>(_gameSettings); }
    void SetEnabled(bool enabled) override;

    Event<BoosterButton*> OnClickBooster;
    Event<> OnGameSettingsDidQuit;

  protected:
    float EdgeSign() const override { return 1.0f; }

  private:
    // The kind's locked tip, or the given line in the same tip.
    void ShowTip(BoosterButton& button, const std::string* text);
    void QuitAction();
    void SoundAction();
    void MusicAction();

    std::map<BoosterType, Handle<BoosterButton>> _boosterButtons;
    Handle<Object> _gameSettings;
    Handle<BoosterLockedTip> _boosterLockedTip;
};

}  // namespace lb
