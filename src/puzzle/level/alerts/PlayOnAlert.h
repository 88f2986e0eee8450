#pragma once
// Offered when a level runs out of moves: more moves (and, later in the table, specials) for coins, a video
// for a smaller continue (a chain of three in the multiple mode: 3 moves, 2 moves, a rainbow), or
// giving up. The n-th offer of a level takes the n-th row of the price table. Beside it a carousel sells the
// running offers; their results show inside the popup. Closing gives up; a tap outside does nothing, so the
// level never stays failed without an answer.

#include <memory>
#include <vector>

#include "data/app/IAPTransaction.h"
#include "economy/shop/ShopStoreLink.h"
#include "engine/core/Event.h"
#include "puzzle/level/PlayOnCfg.h"
#include "puzzle/level/alerts/LevelAlert.h"

namespace lb {

class IAPPromotionLayer;
class PurchaseAlert;

class PlayOnAlert final : public LevelAlert {
  public:
    static constexpr const char* kBase = "Alert/PlayOnAlert/PlayOnAlert";
    static constexpr float kCoinButtonBesideVideo = 225.0f;

    static PlayOnAlert* Create(std::shared_ptr<lb::GameData> gameData, int index);
    void Init() override;
    void PlayOnAction();
    void VideoAction();
    // The video continue on offer: its step in the chain (0: none), its moves and specials.
    int VideoStep() const { return _videoStep; }
    void CloseButtonAction() override;
    void OnRecycle() override;
    void OnDestroy() override;
    using LevelAlert::Dismiss;
    void Dismiss(AlertAnimation animation) override;
    void AlertDidShow() override;
    const PlayOnOffer& Offer() const { return _offer; }
    IAPPromotionLayer* PromotionLayer() const;
    PurchaseAlert* OpenPurchaseAlert() const;
    int Index() const { return _index; }

    Event<int, std::vector<PlayOnType>, int> OnPlayOnAlertDidPlayOn;
    Event<> OnPlayOnAlertDidGiveUp;

  protected:
    void LoadResources() override;
    void UpdateVideoButton(bool autoCacheVideo) override;
    void ClaimVideoAdReward() override;
    bool OnKeyBackClicked() override;

  private:
    void ShowOffer();
    void ListenToStore();
    void HandlePurchaseCompleted(const IAPTransactionPtr& transaction);
    void HandlePurchaseFailed(const IAPProductPtr& product, VTIAPErrorCode code);
    void HandlePurchasePending();
    void ShowPurchaseAlert(const IAPTransactionPtr& transaction);
    void CheckPendingTransactions();
    // Which video continue this attempt may take now: 0 when none.
    int AvailableVideoStep() const;

    std::shared_ptr<lb::GameData> _gameData;
    PlayOnOffer _offer;
    int _index = 1;
    int _videoStep = 0;
    ShopStoreLink _store;
    Handle<PurchaseAlert> _purchaseAlert;
};

}  // namespace lb
