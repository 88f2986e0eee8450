// The lobby's shared button dispatch, its shops and its reward flights.

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "economy/LivesData.h"
#include "economy/TulipData.h"
#include "economy/views/CoinFlight.h"
#include "economy/views/CurrencyPanels.h"
#include "economy/views/RewardViews.h"
#include "economy/views/StarHelpAlert.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "framework/animation/AnimationPools.h"
#include "framework/sound/SoundManager.h"
#include "framework/time/VTDateOnline.h"
#include "lobby/LobbyAlerts.h"
#include "lobby/LobbyFeatures.h"
#include "lobby/MainScene.h"
#include "lobby/SettingsAlerts.h"

namespace lb {
namespace {

// Multiplied by the scale the popup reports for its rewards, so a popup at 1.5 launches its coins
// at 0.9.
constexpr float kCoinStartScale = 0.6f;
constexpr float kCarriedScale = 0.7f;
constexpr const char* kFlyingCoinSprite = "MainLayer-Coin";

// Both tests compare the numeric values of the enumerators, so Booster_1 to Booster_13 and
// UnlimitedBooster_1 to UnlimitedBooster_3 must stay unbroken runs in RewardType. A type inserted
// between them would be flown as a booster too.
bool FliesToBoosters(RewardType t) {
    const int v = static_cast<int>(t);
    return (v >= static_cast<int>(RewardType::Booster_1) && v <= static_cast<int>(RewardType::Booster_13)) ||
           (v >= static_cast<int>(RewardType::UnlimitedBooster_1) &&
            v <= static_cast<int>(RewardType::UnlimitedBooster_3)) ||
           t == RewardType::DoubleReward;
}

CurvePtr FlightCurve() {
    AnimationCurvePools* curves = AnimationCurvePools::Instance();
    return curves ? curves->CollectRewardCurve : nullptr;
}

// The pooled curve is optional: without the pools, or with the curve unset in them, the flight
// still runs on a plain sine ease.
TweenBuilder Eased(TweenBuilder tween) {
    CurvePtr curve = FlightCurve();
    return curve ? tween.Ease(curve) : tween.Ease(Ease::InOutSine);
}

}  // namespace

// Taps are dropped while a popup is open, so a quick second tap cannot stack another one on top.
void MainScene::OnClickMainButton(MainLayer::ButtonTag tag) {
    if (IsShowingGameAlert()) {
        return;
    }
    using Tag = MainLayer::ButtonTag;
    switch (tag) {
        case Tag::CoinPanel:
            ShowCoinShopAlert(CoinShopPayScene());
            break;
        case Tag::LifePanel:
            ShowLifeShopAlert(LifeShopPayScene());
            break;
        case Tag::StarPanel:
            ShowGameAlert(StarHelpAlert::Create(GetWorld()), true);
            break;
        case Tag::Settings:
            ShowGameAlert(MainSettingsAlert::Create(GetWorld()), true);
            break;
        case Tag::DailyBonus:
            DailyBonusAction();
            break;
        case Tag::VideoSpin:
            VideoSpinAction();
            break;
        case Tag::Message:
            ShowGameAlert(UpdateRemindAlert::Create(GetWorld()), true);
            break;
        case Tag::Promote:
            // False means the player asked: the popup is shown as an ordinary one and neither
            // belongs to the entry chain nor resumes it.
            ShowPromoteAlert(false);
            break;
        default:
            // The features' own buttons (LobbyFeatures.h); the scene-specific tags are the subclasses'.
            if (LobbyTapHandler::Action action = LobbyTapHandler::For(tag)) {
                action(*this);
            }
            break;
    }
}

void MainScene::ShowQuitGameAlert() {
    ShowGameAlert(QuitGameAlert::Create(GetWorld()), false);
}
// Accepts null, so a caller may pass on the result of a failed creation. The popup's claim then
// runs through the same sorting by type as the lobby's own popups.
void MainScene::CollectRewardsOf(RewardAlert* alert) {
    if (alert) {
        alert->OnClaimRewards.Add(
            this, [this](std::vector<Handle<RewardNode>> nodes, float scale) { CollectRewardsAction(nodes, scale); });
    }
}

// Sorts the claimed nodes by reward type. Lives and boosters travel as the node itself, coins as
// separate sprites, and everything else is settled at once without moving its node. With coins, a
// life and a star, the coins and the life fly side by side while the star counter changes
// immediately.
void MainScene::CollectRewardsAction(std::vector<Handle<RewardNode>> nodes, float scale) {
    for (const Handle<RewardNode>& node : nodes) {
        // The handles may have emptied since the popup collected them.
        if (!node) {
            continue;
        }
        const RewardType type = node->Type();
        if (type == RewardType::Coins) {
            // The position is taken here, while the node still stands in its place; the node
            // itself only fades out there.
            CollectCoinAction(node->GetReward(), node->GetObject().WorldPosition(), scale);
            Object& o = node->GetObject();
            FadeTo(Handle<Object>(&o), 0.0f, kCoinNodeFade)
                .Ease(Ease::OutSine)
                .RealTime()
                .Then(this, [h = Handle<Object>(&o)] {
                    // The popup may have closed and taken the node with it before the fade ends,
                    // hence the handle instead of a pointer.
                    if (h) {
                        h->Destroy();
                    }
                });
        } else if (type == RewardType::Life || type == RewardType::UnlimitedLives) {
            CollectLifeAction(node.Get());
        } else if (FliesToBoosters(type)) {
            CollectBoosterAction(node.Get());
        } else {
            LandUnflown(node->GetReward());
        }
    }
}

// Types other than Star and Tulip pass through with no effect, as does any reward while there is
// no current user.
void MainScene::LandUnflown(const RewardPtr& reward) {
    auto user = DataManager::CurrentUser();
    if (!reward || !user) {
        return;
    }
    // Stars and tulips do not fly from lobby popups; a grant that waits for them lands at once, so the
    // counters (and whatever reads the shown amounts) end equal to the records.
    if (reward->Type() == RewardType::Star && user->StarData()) {
        // The record is told before the HUD redraws, so that the redraw comes after the waiting
        // amount was released.
        user->StarData()->DidDisplayTempReward(reward);
        if (_mainLayer) {
            _mainLayer->UpdatedStars();
        }
    } else if (reward->Type() == RewardType::Tulip && user->TulipData()) {
        user->TulipData()->DidDisplayTempReward(reward);
        if (_mainLayer) {
            _mainLayer->UpdatedTulips();
        }
    }
}

CoinPanel* MainScene::ShownAlertCoinPanel() const {
    // The popup on top covers the top bar: when it shows a coin counter of its own, that is where coins land.
    for (auto it = _gameAlerts.rbegin(); it != _gameAlerts.rend(); ++it) {
        // The search ends at the newest popup still alive, even if it has no coin counter. With a
        // shop that shows a counter below a popup that shows none, the result is null and the
        // coins go to the HUD.
        if (VTAlertBase* alert = it->Get()) {
            CoinPanel* panel = alert->GetObject().GetInChildren<CoinPanel>();
            return panel && panel->GetObject().ActiveInHierarchy() ? panel : nullptr;
        }
    }
    return nullptr;
}

void MainScene::CollectCoinAction(const RewardPtr& reward, glm::vec2 rewardPosition, float scale) {
    if (!reward) {
        return;
    }
    // The flight is parented to the popup container when there is one, so it belongs to the
    // popups' layer and not to the scene beneath it.
    Object* parent = _gameAlertContainer ? &_gameAlertContainer->GetObject() : &GetObject();
    CoinPanel* shown = ShownAlertCoinPanel();
    // The target is fixed at takeoff; a panel that moves later does not bend the flight.
    const glm::vec2 target = shown && shown->Icon() ? shown->GetIconPosition() : GetCoinPanelPos();
    // Owned by the scene: a flight still under way when the scene is left ends with it.
    coin_flight::Fly(this, *parent, rewardPosition, target, scale * kCoinStartScale, TopUIScale(), kFlyingCoinSprite);
    // Counters are redrawn when the coins arrive, hence the same duration as the flight. The HUD
    // is refreshed even when a popup's panel was the target, and that panel only if its popup is
    // still open.
    Timers().After(this, kFlightSeconds, [this, panel = Handle<CoinPanel>(shown)] {
        UpdateCoinPanel();
        if (panel) {
            panel->UpdatedCoins();
        }
    });
    // The record is told at takeoff, not on landing. The timer above belongs to the scene, so a
    // release placed in it would be lost if the scene were left in mid-flight.
    if (auto user = DataManager::CurrentUser(); user && user->CoinData()) {
        user->CoinData()->DidDisplayTempReward(reward);
    }
}

namespace {

// Moves the node onto a carrier at its place, for its flight.
Object* Carry(RewardNode& node, Object* parent) {
    // The node is put on a carrier so that the path moves the carrier while scale and rotation act
    // on the node, and the tweens never write to the same object.
    const glm::vec2 start = node.GetObject().WorldPosition();
    Object& carrier = parent->AddChild("RewardCarrier");
    carrier.EnsureRect();
    carrier.SetWorldPosition(start);
    node.GetObject().SetParent(&carrier, true);
    // Centred on the carrier, the node lands exactly where the carrier's path ends.
    node.GetObject().SetLocalPosition2D({0.0f, 0.0f});
    node.HiddenCountAction();
    return &carrier;
}

}  // namespace

void MainScene::CollectLifeAction(RewardNode* node) {
    if (!node) {
        return;
    }
    const RewardPtr reward = node->GetReward();
    const glm::vec2 start = node->GetObject().WorldPosition();
    Object* carrier = Carry(*node, _gameAlertContainer ? &_gameAlertContainer->GetObject() : &GetObject());
    Handle<Object> c(carrier);
    Handle<Object> n(&node->GetObject());
    // Path, scaling and rotation run together. On landing the node is destroyed, and after a short
    // pause the empty carrier follows.
    Sequence(this)
        .Append(Eased(PathTo(c, coin_flight::Path(start, GetLifePanelPos()), kFlightSeconds, true)))
        .Join(ScaleTo(n, TopUIScale() * kCarriedScale, kFlightSeconds).Ease(Ease::InSine))
        .Join(RotateTo(n, 0.0f, kFlightSeconds))
        .Then([this, n] {
            // The panel and the sound do not depend on the node: they follow even if it was
            // destroyed on the way.
            UpdateLifePanel();
            SoundManager::PlayEffect(SoundEffect::BonusLife);
            if (n) {
                n->Destroy();
            }
        })
        .AppendInterval(kLandingLinger)
        .Then([c] {
            if (c) {
                c->Destroy();
            }
        })
        .RealTime();
    // As with coins, the release happens at takeoff and only the panel waits for the landing.
    if (auto user = DataManager::CurrentUser(); user && user->LivesData()) {
        user->LivesData()->DidDisplayTempReward(reward);
    }
}

// The same flight as a life's, but towards the booster spot. No record is told and no counter is
// redrawn here.
void MainScene::CollectBoosterAction(RewardNode* node) {
    if (!node) {
        return;
    }
    const glm::vec2 start = node->GetObject().WorldPosition();
    Object* carrier = Carry(*node, _gameAlertContainer ? &_gameAlertContainer->GetObject() : &GetObject());
    Handle<Object> c(carrier);
    Handle<Object> n(&node->GetObject());
    Sequence(this)
        .Append(Eased(PathTo(c, coin_flight::Path(start, GetCollectBoosterPos()), kFlightSeconds, true)))
        .Join(ScaleTo(n, TopUIScale() * kCarriedScale, kFlightSeconds).Ease(Ease::InSine))
        .Join(RotateTo(n, 0.0f, kFlightSeconds))
        .Then([n] {
            SoundManager::PlayEffect(SoundEffect::BonusBooster);
            if (n) {
                n->Destroy();
            }
        })
        .AppendInterval(kLandingLinger)
        .Then([c] {
            // Handles again, since the container can be torn down with both objects during the
            // pause.
            if (c) {
                c->Destroy();
            }
        })
        .RealTime();
}

}  // namespace lb
