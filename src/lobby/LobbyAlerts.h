#pragma once
// The lobby's small popups: the quit question of the back key, the notice that the online date is not
// available (which asks for it again), the reminder of a newer version in the store with the coins that
// updating pays, and the popup that pays them after the update.

#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "framework/assets/AddressableRes.h"
#include "framework/rewards/Reward.h"
#include "framework/ui/VTAlertBase.h"

namespace lb {

class World;

// The atlas of the lobby's small popups.
inline constexpr const char* kLobbyAlertsAtlas = "Alert/LobbyAlerts.png";

class QuitGameAlert final : public VTAlertBase {
  public:
    void LoadResources() override { LoadSpriteAtlas(kLobbyAlertsAtlas); }
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_QuitGame;
    static QuitGameAlert* Create(World& world);
    void Init() override;
    void PlayOnAction();
    // Saves everything, then ends the game.
    void QuitAction();
};

class NoNetworkAlert final : public VTAlertBase {
  public:
    void LoadResources() override { LoadSpriteAtlas(kLobbyAlertsAtlas); }
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_NoNetwork;
    static constexpr double kTimeout = 20.0;
    static NoNetworkAlert* Create(World& world);
    void Init() override;
};

// What both update popups share: an envelope that opens, then the picture and the content fade in.
class UpdateAlertBase : public VTAlertBase {
  public:
    void LoadResources() override { LoadSpriteAtlas(kLobbyAlertsAtlas); }
    static constexpr float kEnvelopeAt = 0.3f;
    static constexpr float kPictureAt = 1.267f;
    static constexpr float kContentAt = 1.367f;
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr const char* kCoinPrefix = "$ ";

    void Init() override;
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    int CoinCount() const { return _coinCount; }

  protected:
    virtual float PictureShift() const { return 0.0f; }
    Object* Find(const char* path) const;
    void SetText(const char* path, const char* key) const;

    int _coinCount = 0;
    Handle<Object> _coin;
    Handle<Object> _picture;
    Handle<Object> _envelopeAnimation;
    Handle<Object> _content;
};

class UpdateRemindAlert final : public UpdateAlertBase {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_UpdateRemind;
    static UpdateRemindAlert* Create(World& world);
    void Init() override;
    // Opens the game's page in the store; grants nothing.
    void UpdateAction();
};

class UpdateRewardAlert final : public UpdateAlertBase {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_UpdateReward;
    static constexpr float kPictureShift = 208.0f;
    static constexpr float kCoinPointInset = 33.0f;
    static UpdateRewardAlert* Create(World& world);
    void Init() override;
    // Grants the coins once, clears the due reward, saves both records and hands the coins to the flight.
    void ClaimAction();

    Event<RewardPtr, glm::vec2, float> OnCollectCoinAction;

  protected:
    float PictureShift() const override { return kPictureShift; }

  private:
    bool _claimed = false;
};

}  // namespace lb
