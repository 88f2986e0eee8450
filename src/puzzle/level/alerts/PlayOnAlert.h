#pragma once
// Offered when a level runs out of moves: more moves (and, later in the table, specials) for coins, or on the
// first offer a video for a smaller continue (in the chained mode up to three videos in this popup, whose
// rewards add up: 3 moves, 2 moves, a rainbow), or giving up. The n-th offer of a level takes the n-th row of
// the price table. Beside it a carousel sells the running offers; their results show inside the popup.
// Closing first shows up to two bubbles that list what giving up would cost, then gives up; a tap outside does
// nothing, so the level never stays failed without an answer. A main level's first try wears its own look.

#include <memory>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "data/app/IAPTransaction.h"
#include "economy/shop/ShopStoreLink.h"
#include "engine/core/Event.h"
#include "framework/assets/AddressableRes.h"
#include "puzzle/level/RentionType.h"
#include "puzzle/level/alerts/LevelAlert.h"
#include "puzzle/level/alerts/RetentionSteps.h"
#include "puzzle/model/level/PlayOnCfg.h"

namespace lb {

class AlertRole;
class BaseUIPanel;
class CoinPanel;
class Goal;
class IAPPromotionLayer;
class PlayOnVideoRewards;
class PurchaseAlert;
class RetentionBubble;

class PlayOnAlert final : public LevelAlert {
  public:
    static constexpr Looks kLooks = {AddressableRes::AlertPrefab_PlayOn, AddressableRes::AlertPrefab_PlayOnHard,
                                     AddressableRes::AlertPrefab_PlayOnSuperHard};
    static constexpr float kFitWidth = 1920.0f;
    static constexpr float kRoleX = -730.0f;
    static constexpr float kLeastRoleScale = 0.8f;
    static constexpr float kChainButtonX = -235.0f;
    static constexpr float kTitleWidthFirstTry = 480.0f;
    static constexpr float kTitleXFirstTry = 10.0f;
    static constexpr float kBubbleX = -74.0f;
    static constexpr float kBubbleY = 225.0f;

    // `videoType`: the video continue the caller found watchable (see VideoTypeFor).
    static PlayOnAlert* Create(std::shared_ptr<lb::GameData> gameData, int index,
                               PlayOnVideoType videoType = PlayOnVideoType::None);
    // The video continue a level may offer now: only on the first offer of a level that is not one-shot, with
    // no video continue taken yet, videos active and the day's record allowing one. When the video is not
    // ready, one is asked for and the offer has none.
    static PlayOnVideoType VideoTypeFor(const lb::GameData* gameData);
    // The line under the title: "so close" only when little is left (three pieces, or up to twelve that are at
    // most a fifth of the goals), a plain encouragement otherwise.
    static const char* InfoKeyFor(const lb::Goal& goal);
    // The atlases it needs beside the level alerts' own: the video button's and the carousel's offer rows.
    static std::span<const char* const> Atlases();
    void Init() override;
    void PlayOnAction();
    void VideoAction();
    void MultiPlayOnAction();
    PlayOnVideoType VideoType() const { return _playOnVideoType; }
    bool IsFirstTry() const { return _isFirstTry; }
    bool IsShowingMultiVideoSet() const;
    int MultiVideoCount() const { return _multiVideoCount; }
    int VideoMoves() const { return _videoPlayOnMoves; }
    const std::vector<PlayOnType>& VideoRewards() const { return _videoPlayOnRewards; }
    RetentionBubble* FirstRetention() const;
    RetentionBubble* SecondRetention() const;
    // The collect-event items the level has gathered, which giving it up would lose.
    void SetCollection(const events::CollectionData& collection) { _retention.SetCollection(collection); }
    float AlertContainerScale() const override { return _fitScale; }
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    void CloseButtonAction() override;
    void OnRecycle() override;
    void OnDestroy() override;
    using LevelAlert::Dismiss;
    void Dismiss(AlertAnimation animation) override;
    void AlertDidShow() override;
    const PlayOnOffer& Offer() const { return _offer; }
    IAPPromotionLayer* PromotionLayer() const;
    PurchaseAlert* OpenPurchaseAlert() const;
    // The open result of a purchase: the ordinary one, or a bought piggy's payout.
    VTAlertBase* OpenResultAlert() const { return _purchaseAlert.Get(); }
    int Index() const { return _index; }

    Event<int, std::vector<PlayOnType>, int> OnPlayOnAlertDidPlayOn;
    Event<int, std::vector<PlayOnType>> OnPlayOnAlertDidWatchAd;
    Event<> OnPlayOnAlertDidGiveUp;

  protected:
    void LoadResources() override;
    void UpdateVideoButton(bool autoCacheVideo) override;
    void ClaimVideoAdReward() override;
    bool OnKeyBackClicked() override;

  private:
    void Bind();
    void FitResolution();
    void ShowDefaultSet();
    void ShowMultiVideoSet();
    void ShowFirstTryLook();
    void ClaimMultiVideoReward();
    void GiveUp();
    Object* LiveVideoButton() const;
    void ListenToStore();
    void HandlePurchaseCompleted(const IAPTransactionPtr& transaction);
    void HandlePurchaseFailed(const IAPProductPtr& product, VTIAPErrorCode code);
    void HandlePurchasePending();
    void ShowPurchaseAlert(const IAPTransactionPtr& transaction);
    void CheckPendingTransactions();

    std::shared_ptr<lb::GameData> _gameData;
    PlayOnOffer _offer;
    int _index = 1;
    PlayOnVideoType _playOnVideoType = PlayOnVideoType::None;
    bool _isFirstTry = false;
    int _videoPlayOnMoves = 0;
    std::vector<PlayOnType> _videoPlayOnRewards;
    int _multiVideoCount = 0;
    bool _chainBusy = false;  // a collected chain reward still settles
    RetentionSteps _retention;
    Handle<BaseUIPanel> _topUI;
    Handle<CoinPanel> _coinPanel;
    Handle<AlertRole> _role;
    Handle<AlertRole> _roleFirstTry;
    float _fitScale = 1.0f;
    ShopStoreLink _store;
    Handle<VTAlertBase> _purchaseAlert;  // a purchase's result, or a bought piggy's payout
};

}  // namespace lb
