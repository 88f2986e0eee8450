#pragma once
// Between the lobby and a level: the level's number and goals and the three pre-level boosters to choose
// (locked below their level, free while taught or unlimited), and when videos allow it one free booster for a
// video, after which the level starts by itself. Play needs a life; the chosen boosters go into the attempt's
// record and are taken from stock only when the level places them.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "framework/assets/AddressableRes.h"
#include "puzzle/level/alerts/LevelEntryAlert.h"
#include "puzzle/level/hud/BoosterLockedTip.h"
#include "puzzle/model/level/BoosterType.h"

namespace lb {

class BoosterButton;

class GameStartAlert : public LevelEntryAlert {
  public:
    static constexpr Looks kLooks = {AddressableRes::AlertPrefab_GameStart, AddressableRes::AlertPrefab_GameStartHard,
                                     AddressableRes::AlertPrefab_GameStartSuperHard};
    static constexpr const char* kVideoReward = "Alert/GameStartAlert/VideoBoosterReward.prefab";
    static constexpr const char* kLockedTip = "Alert/GameStartAlert/BoosterLockedTip.prefab";
    static constexpr float kPlayBesideVideoX = 215.0f;
    static constexpr float kRewardSoundSeconds = 1.8f;
    static constexpr float kRewardSeconds = 3.5f;
    static constexpr float kRewardShadeSeconds = 0.5f;
    static constexpr float kRewardShadeOpacity = 0.8f;
    static constexpr const char* kGuideLayer = "Alert/GameStartAlert/BoosterGuideLayer.prefab";
    static constexpr float kGuideContentY = 200.0f;
    static constexpr float kGuideShadeOpacity = 0.7f;
    static constexpr float kGuideShadeSeconds = 0.5f;
    // The first-try panel stands taller than the goals: the boosters' caption moves down between them and the
    // boosters, which stay where they are so that the locked-booster note keeps its line above the play button.
    static constexpr float kBoostersY = -115.0f;
    static constexpr float kFirstTryBoostersY = kBoostersY;
    static constexpr float kBoosterTitleY = 35.0f;
    static constexpr float kFirstTryBoosterTitleY = 22.0f;
    static constexpr const char* kFirstTryBadge = "Container/FirstTryBadge";
    static constexpr float kBadgeShotLead = 0.1f;
    static constexpr float kBadgeShotScale = 1.18f;
    static constexpr float kBadgeShotSeconds = 0.12f;

    // Offers the free-booster video when OfferBoosterVideo says so.
    static GameStartAlert* Create(std::shared_ptr<lb::GameData> gameData);
    static GameStartAlert* Create(std::shared_ptr<lb::GameData> gameData, bool showVideoAds);
    // A variant of its own template (a challenge's), whose root holds a class derived from this one.
    static GameStartAlert* CreateAt(std::string_view address, std::shared_ptr<lb::GameData> gameData,
                                    bool showVideoAds);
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
    // The tip of a locked booster while it shows, or null.
    BoosterLockedTip* LockedTip() const { return _lockedTip.Get(); }
    // The booster taught on this level is on show over the darkened popup.
    bool IsGuideShowing() const { return static_cast<bool>(_guideLayer); }
    // A main level's first try: the badge, and the tulips a win pays beside the goals.
    bool IsFirstTryShown() const { return _isFirstTry; }
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;

  protected:
    // After the template is built: the record, the offer and every part of the sheet.
    void Setup(std::shared_ptr<lb::GameData> gameData, bool showVideoAds);
    // The choice is made: the chosen boosters go into the record and the host is told. Without a listener
    // the popup starts the level itself.
    virtual void DidPlay();
    // The button that starts the level, and its caption.
    virtual const char* PlayButtonPath() const { return "Container/PlayButton"; }
    virtual std::string PlayButtonTitle() const;
    // Stops the video button's cycle; the won booster's picture goes with `dropReward`.
    void StopVideoButton(bool dropReward);
    void LoadResources() override;
    void UpdateVideoButton(bool autoCacheVideo) override;
    void ClaimVideoAdReward() override;
    void EnableMenuForVideoAd() override;
    bool OnKeyBackClicked() override;
    void OnAlertClickedInside() override;
    void OnAlertClickedOutside() override;
    void AlertDidShow() override;
    // On a pre-level booster's unlock level: the boosters over a dark shade with the tutorial's text, until the
    // next tap. Shown again each time the popup shows.
    virtual void CheckGuide();
    // Ends the lesson on show, or takes it a step further.
    virtual void DismissGuide();
    // The lesson's dark layer over the whole popup, its shade fading in; null when the template does not build.
    Object* BuildGuideLayer();
    virtual void InitFirstTryContent();
    // A variant's own content, set up for the attempt after the sheet.
    virtual void InitVariantContent() {}
    // Shown on a level of the collect event's theme that pays more than once: the difficulty's multiple (5
    // on a one-shot level), doubled with a clock while a double period runs.
    void CheckLevelTag() override;

    // The dark layer of a lesson on show over the sheet; taps end or advance it and the back key waits.
    Handle<Object> _guideLayer;

  private:
    void Reload();
    void ShowLockedTip(BoosterButton& button);
    // Hides the locked tip; `now` removes it at once (the popup is set up again).
    void DismissLockedTip(bool now = false);
    void ShowVideoReward(BoosterType type);

    struct GuidePlace {
        Handle<Object> button;
        glm::vec2 position{0.0f};
        glm::vec3 scale{1.0f};
    };

    std::map<BoosterType, Handle<BoosterButton>> _boosterButtons;
    Handle<BoosterLockedTip> _lockedTip;
    bool _isFirstTry = false;
    std::vector<GuidePlace> _guidePlaces;
    bool _showVideoAds = false;
    Handle<Object> _videoReward;
};

}  // namespace lb
