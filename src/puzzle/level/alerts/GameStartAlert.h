#pragma once
// Between the lobby and a level: the level's number and goals and the three pre-level boosters to choose
// (locked below their level, free while taught or unlimited), and when videos allow it one free booster for a
// video, after which the level starts by itself. Play needs a life; the chosen boosters go into the attempt's
// record and are taken from stock only when the level places them.

#include <map>
#include <memory>

#include "engine/core/Event.h"
#include "puzzle/level/BoosterType.h"
#include "puzzle/level/alerts/LevelAlert.h"

namespace lb {

class BoosterButton;

class GameStartAlert final : public LevelAlert {
  public:
    static constexpr const char* kBase = "Alert/GameStartAlert/GameStartAlert";
    static constexpr const char* kVideoReward = "Alert/GameStartAlert/VideoBoosterReward.prefab";
    static constexpr float kPlayBesideVideoX = 215.0f;
    static constexpr float kRewardSoundSeconds = 1.8f;
    static constexpr float kRewardSeconds = 3.5f;
    static constexpr float kRewardShadeSeconds = 0.5f;
    static constexpr float kRewardShadeOpacity = 0.8f;

    // Offers the free-booster video when OfferBoosterVideo says so.
    static GameStartAlert* Create(std::shared_ptr<lb::GameData> gameData);
    static GameStartAlert* Create(std::shared_ptr<lb::GameData> gameData, bool showVideoAds);
    // A free booster for a video: the level kind has a record that allows a watch now, videos are active for
    // the player and one is ready. When only the video is missing, one is asked for.
    static bool OfferBoosterVideo(const lb::GameData* gameData);
    void PlayAction();
    // Needs a life as play does; otherwise the life shop opens.
    void VideoAction();
    bool IsVideoOffered() const { return _showVideoAds; }
    // The won booster on show, before the level starts by itself.
    bool IsShowingVideoReward() const { return static_cast<bool>(_videoReward); }
    void BoosterButtonAction(BoosterButton* button);
    // Fills the record's pre-level boosters from the chosen buttons.
    void CheckUsePreBooster();
    void OnRecycle() override;
    BoosterButton* GetBoosterButton(BoosterType type) const;
    const std::shared_ptr<lb::GameData>& GetGameData() const { return _gameData; }

    // The player starts the level; without a listener the popup starts it itself.
    Event<std::shared_ptr<lb::GameData>> OnGameStartAlertDidPlay;

  protected:
    void LoadResources() override;
    void UpdateVideoButton(bool autoCacheVideo) override;
    void ClaimVideoAdReward() override;
    void EnableMenuForVideoAd() override;
    bool OnKeyBackClicked() override;
    void OnAlertClickedOutside() override;

  private:
    void Reload();
    void DidPlay();
    void ShowNote(const std::string& text);
    bool HasLives() const;
    void ShowVideoReward(BoosterType type);

    std::shared_ptr<lb::GameData> _gameData;
    std::map<BoosterType, Handle<BoosterButton>> _boosterButtons;
    bool _showVideoAds = false;
    Handle<Object> _videoReward;
};

}  // namespace lb
