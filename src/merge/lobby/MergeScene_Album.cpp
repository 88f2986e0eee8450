// The merge scene's album: the album button opens the album popup, whose claimed ranks pay into the
// storage, the coins and the energy; the claim-all popup pays every rank left at once; and a full album
// opens the next one in a fresh popup.

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "merge/album/ProgressAlbumAlert.h"
#include "merge/board/ItemNode.h"
#include "merge/board/MergeBoardLayers.h"
#include "merge/core/config/MergeCfgConstant.h"
#include "merge/core/save/AlbumData.h"
#include "merge/core/save/MergeData.h"
#include "merge/lobby/MergeGuideLayer.h"
#include "merge/lobby/MergeScene.h"
#include "merge/orders/MergeOrderPanel.h"
#include "merge/scene/AlbumButton.h"
#include "merge/scene/EnergyPanel.h"
#include "merge/scene/ItemInfoPanel.h"
#include "merge/scene/MergeHud.h"
#include "merge/shop/MergeClaimAlerts.h"
#include "merge/shop/MergeCoinShopButton.h"

namespace lb::merge {

namespace {

// Two popups take turns here, and each one's handlers decide what comes next. The album popup pays
// a claimed rank's board items into storage, refreshes the HUD, and may lead to the claim-all
// popup or to a fresh album popup. The claim-all popup writes the remaining rewards to the save
// and then, unless the last album was full, brings the album popup back by timer. Board touches
// are switched off while a popup is up and stay off across these hand-overs, so whichever step
// ends the chain has to switch them on again.
constexpr float kNewAlbumDelay = 0.5f;
// Seconds of real time between the claim-all payout and the next album popup.
constexpr float kClaimAllNextDelay = 1.0f;

// Gives null when there is no current user, so callers test the result once. The popup handlers
// that capture this shared pointer keep the save record alive for as long as they exist, and they
// ask it for the album again instead of holding a reference.
std::shared_ptr<MergeData> AlbumMerge() {
    auto user = DataManager::CurrentUser();
    return user ? user->MergeData() : nullptr;
}

}  // namespace

ProgressAlbumAlert* MergeScene::GetProgressAlbumAlert() const {
    return _albumAlert.Get();
}

MergeClaimAllAlert* MergeScene::GetClaimAllAlert() const {
    return _claimAllAlert.Get();
}

// Taps count only while the board takes touches, and either a tutorial step is running or the
// entry popups are done. The last test refuses a tap while an album popup is already open. The
// timed reopenings call ShowProgressAlbumAlert directly and do not pass through these tests.
void MergeScene::AlbumButtonAction() {
    if (!_enableTouch || !(_isGuiding || IsAutoPopupFinished()) || _albumAlert) {
        return;
    }
    ShowProgressAlbumAlert();
}

void MergeScene::ShowProgressAlbumAlert() {
    auto merge = AlbumMerge();
    if (!merge) {
        return;
    }
    // Leaving the board for the album ends the chance to undo a sale.
    if (ItemInfoPanel* panel = GetItemInfoPanel()) {
        panel->CheckRedo();
    }
    AlbumData& album = merge->GetAlbumData();
    ProgressAlbumAlert* alert = ProgressAlbumAlert::Create(album);
    if (!alert) {
        // The timers that reopen the album get here with touches already off, so a popup that
        // can't be created must hand the board back.
        EnableTouch();
        return;
    }
    DisableTouch();
    _albumAlert = alert;
    // Which popup follows this one: the claim-all popup, or the next album's own.
    auto claimAll = std::make_shared<bool>(false);
    // Both flags live on the heap because the handlers that set and read them run after this
    // method has returned. The dismiss handler reads them to learn whether another popup takes
    // over.
    auto newAlbum = std::make_shared<bool>(false);
    Handle<ProgressAlbumAlert> popup = alert;
    alert->OnAlertDidShow.Add(this, [this, merge, popup](VTAlertBase*) {
        merge->GetAlbumData().DidShowAlbum();
        if (MergeGuideLayer* guide = _guideLayer.Get(); guide && popup) {
            guide->OnAlbumAnimationDone(popup.Get());
        }
    });
    // Runs after a single rank is claimed and only refreshes what the claim may have changed. The
    // order panel hears of the claim first, then the board event goes out, and the panel is
    // rebuilt last. The claim-all payout keeps the same order.
    alert->OnClaimReward.Add(this, [this, popup](MergeReward reward) {
        MergeOrderPanel* orders = _mergeLeftUI ? _mergeLeftUI->GetMergeOrderPanel() : nullptr;
        if (orders) {
            orders->OnAlbumCollect();
        }
        if (_mergeTilePageLayer) {
            _mergeTilePageLayer->InvokeOnBoardChanged();
        }
        if (orders) {
            orders->UpdatePanel();
        }
        if (AlbumButton* button = _mergeLeftUI ? _mergeLeftUI->GetAlbumButton() : nullptr) {
            button->Init();
        }
        if (MergeCoinShopButton* shop = GetCoinShopButton()) {
            shop->Init();
        }
        // This is the scene's own method, not the popup event of the same name that is being
        // handled.
        OnClaimReward();
        if (reward.Type == static_cast<int32_t>(MergeRewardType::MergeItem) && _mergeTilePageLayer) {
            _mergeTilePageLayer->UpdateStorageItem();
        } else if (reward.Type == static_cast<int32_t>(MergeRewardType::MergeEnergy) && _mergeRightUI) {
            if (EnergyPanel* energy = _mergeRightUI->GetEnergyPanel()) {
                energy->Init();
            }
        }
        if (MergeGuideLayer* guide = _guideLayer.Get(); guide && popup) {
            guide->OnDidCollectReward(popup.Get());
        }
    });
    // A rank's board items go into the storage in the same write that marks the rank claimed.
    alert->OnGrantReward.Add(this, [this](MergeReward reward) {
        // Other reward types are not paid by this handler.
        if (reward.Type != static_cast<int32_t>(MergeRewardType::MergeItem) || !_mergeTilePageLayer) {
            return;
        }
        // A count of zero or less still yields one item, while a count of 3 makes three separate
        // storage calls.
        for (int32_t i = 0; i < std::max(1, reward.Count); ++i) {
            _mergeTilePageLayer->AddStorageItem(reward.ID, reward.Level, true);
        }
    });
    alert->OnClaimAllReward.Add(this, [this, claimAll] {
        *claimAll = true;
        // With the flag set, the album popup's dismissal leaves touches alone, so
        // ShowClaimAllRewardAlert must either open its popup or enable them itself.
        ShowClaimAllRewardAlert();
    });
    alert->OnShowNewAlbum.Add(this, [this, newAlbum] {
        if (AlbumButton* button = _mergeLeftUI ? _mergeLeftUI->GetAlbumButton() : nullptr) {
            button->Init();
        }
        *newAlbum = true;
        // Keeps the board still during the half second before the next album appears. The dismiss
        // handler sees the flag and does not undo this.
        DisableTouch();
        GetWorld().Timers().After(
            this, kNewAlbumDelay, [this] { ShowProgressAlbumAlert(); }, Clock::Real);
    });
    alert->OnUpdateAlbumButton.Add(this, [this] {
        if (AlbumButton* button = _mergeLeftUI ? _mergeLeftUI->GetAlbumButton() : nullptr) {
            button->Init();
        }
    });
    alert->OnClickOnCloseButton.Add(this, [this, popup] {
        if (MergeGuideLayer* guide = _guideLayer.Get(); guide && popup) {
            guide->OnDidExitAlbum(popup.Get());
        }
    });
    alert->OnAlertDidDismiss.Add(this, [this, merge, claimAll, newAlbum](VTAlertBase*) {
        // Clearing the handle lets the album button open the popup again.
        _albumAlert = Handle<ProgressAlbumAlert>();
        // Touches come back, and the tutorial hears of the closing, only when no other popup
        // follows.
        if (!*claimAll && !*newAlbum) {
            EnableTouch();
            if (MergeGuideLayer* guide = _guideLayer.Get()) {
                guide->OnAlbumAlertDismissed();
            }
        }
        if (AlbumButton* button = _mergeLeftUI ? _mergeLeftUI->GetAlbumButton() : nullptr) {
            if (merge->GetAlbumData().ShowClaim()) {
                button->ShowClaimButton();
            } else {
                button->DismissClaimButton();
            }
        }
    });
    ShowGameAlert(alert, true);
    if (MergeGuideLayer* guide = _guideLayer.Get()) {
        guide->OnDidEnterAlbum(alert);
    }
}

// Usually entered with touches off or about to be left off by the album popup, which is why every
// early return enables them.
void MergeScene::ShowClaimAllRewardAlert() {
    auto merge = AlbumMerge();
    if (!merge) {
        EnableTouch();
        return;
    }
    if (ItemInfoPanel* panel = GetItemInfoPanel()) {
        panel->CheckRedo();
    }
    AlbumData& album = merge->GetAlbumData();
    const std::optional<std::vector<MergeReward>> rewards = album.GetRestRewards();
    if (!rewards || rewards->empty()) {
        // Nothing left to claim: the album popup that asked has closed, so the board takes touches again.
        EnableTouch();
        return;
    }
    MergeClaimAllAlert* alert = MergeClaimAllAlert::Create(*rewards);
    if (!alert) {
        EnableTouch();
        return;
    }
    DisableTouch();
    _claimAllAlert = alert;
    // The handler pays this copy, so what is granted is the same list the popup was created with.
    const std::vector<MergeReward> owed = *rewards;
    // Worked out before the claim, because marking ranks claimed and checking for a new album work
    // on the same record. When true, no album follows and the dismissal enables touches; when
    // false, the timer below opens the next album popup, which takes over the touches.
    const bool lastShownFull = album.AlbumID() >= MergeCfgConstant::MaxAlbumID && album.IsTempMax();
    alert->OnClaimRewards.Add(
        this, [this, merge, owed, lastShownFull](std::vector<Handle<MergeRewardNode>> nodes, float scale) {
            AlbumData& record = merge->GetAlbumData();
            {
                // Every reward reaches its record before the ranks are marked claimed, in one write of the save.
                MergeData::SaveBatch batch(merge.get());
                for (const MergeReward& reward : owed) {
                    const auto type = static_cast<MergeRewardType>(reward.Type);
                    if (type == MergeRewardType::MergeItem) {
                        for (int32_t i = 0; i < std::max(1, reward.Count); ++i) {
                            if (_mergeTilePageLayer) {
                                _mergeTilePageLayer->AddStorageItem(reward.ID, reward.Level, true);
                            }
                        }
                    } else if (type != MergeRewardType::MergePicture) {
                        // Pictures are skipped by the test above, as they have no record to pay
                        // into here. Coins are granted and also reported: a reward of 200 coins
                        // makes one GrantReward call and one ReportAlbumCoins(200).
                        merge->GrantReward(reward);
                        if (type == MergeRewardType::Coins) {
                            merge->ReportAlbumCoins(reward.Count);
                        }
                    }
                }
                record.ClaimedRestRewards();
                record.CheckNewAlbum();
            }
            // The flight is only for show and starts after the save batch has closed, so the
            // rewards don't depend on it finishing.
            CollectMergeRewardsAction(nodes, scale);
            if (MergeCoinShopButton* shop = GetCoinShopButton()) {
                shop->Init();
            }
            if (MergeOrderPanel* orders = _mergeLeftUI ? _mergeLeftUI->GetMergeOrderPanel() : nullptr) {
                orders->OnAlbumCollect();
                if (_mergeTilePageLayer) {
                    _mergeTilePageLayer->InvokeOnBoardChanged();
                }
                orders->UpdatePanel();
            }
            if (_mergeRightUI) {
                if (EnergyPanel* energy = _mergeRightUI->GetEnergyPanel()) {
                    energy->Init();
                }
            }
            UpdateCoinPanel();
            if (AlbumButton* button = _mergeLeftUI ? _mergeLeftUI->GetAlbumButton() : nullptr) {
                button->Init();
            }
            // A rank that opens the bag tells so, as a rank claimed on its own card does.
            OnClaimReward();
            if (!lastShownFull) {
                GetWorld().Timers().After(
                    this, kClaimAllNextDelay, [this] { ShowProgressAlbumAlert(); }, Clock::Real);
            }
        });
    alert->OnAlertDidDismiss.Add(this, [this, lastShownFull](VTAlertBase*) {
        _claimAllAlert = Handle<MergeClaimAllAlert>();
        if (lastShownFull) {
            EnableTouch();
        }
    });
    ShowGameAlert(alert, true);
}

}  // namespace lb::merge
