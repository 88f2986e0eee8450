// What the collect event plugs into the lobby: its progress bar at the top of the HUD with the time left under
// it, what a tap on the bar does, and the entry chain's collect-event step, which greets the event once and
// afterwards adds a won level's items to the bar and pays the ranks they complete.

#include <memory>
#include <vector>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/scene/World.h"
#include "events/collect/CollectEventData.h"
#include "events/collect/lobby/CEAlerts.h"
#include "events/collect/lobby/CECollectAlert.h"
#include "events/collect/lobby/CEProgressButton.h"
#include "events/collect/lobby/CERewardAlert3.h"
#include "events/collect/lobby/CERewardAlerts.h"
#include "events/collect/lobby/TagRewardNode.h"
#include "framework/timers/TimePanel.h"
#include "framework/ui/VTDeviceUtil.h"
#include "lobby/LobbyFeatures.h"
#include "lobby/MainLayer.h"
#include "lobby/MainScene.h"
#include "puzzle/level/alerts/LevelPopupPanels.h"

namespace lb {
namespace {

using events::CollectEventData;

constexpr float kResume = MainScene::kChainResumeSeconds;
constexpr float kSlowResume = MainScene::kChainSlowResumeSeconds;
constexpr float kBarY = -75.0f;
constexpr float kTimeY = -55.0f;
constexpr float kTimeScale = 0.65f;
constexpr float kNarrowTimeScale = 0.6f;
constexpr float kBarWidth = 600.0f;
constexpr float kNarrowBarWidth = 550.0f;
// Where the bar starts when it is not centred: clear of the lives and coins at the HUD's top left, and of the red
// dot on the coins' plus (its rim reaches 750), which the theme's icon at the bar's left end would touch.
constexpr float kBarLeft = 755.0f;
constexpr float kRetentionBarScale = 0.9f;

// The rank the running rank-up started from; what it completed is paid at its end.
int gStartRank = 0;

CEProgressButton* Bar(MainScene& scene) {
    MainLayer* hud = scene.GetMainLayer();
    return hud ? dynamic_cast<CEProgressButton*>(hud->FeatureButton(MainButtonTag::CollectEvent)) : nullptr;
}

std::vector<RewardPtr> Copies(const std::vector<events::Reward>& rewards) {
    std::vector<RewardPtr> copies;
    for (const events::Reward& reward : rewards) {
        copies.push_back(std::make_shared<Reward>(static_cast<RewardType>(reward.Type), reward.Count));
    }
    return copies;
}

void HideBar(MainScene& scene) {
    if (MainLayer* hud = scene.GetMainLayer()) {
        hud->HideFeatureButton(MainButtonTag::CollectEvent);
    }
}

void OnCollectionDidFinished(MainScene& scene);

// Starts the bar's rank-up run on the lobby's bar.
void RunProgress(MainScene& scene, CEProgressButton& bar) {
    Handle<MainScene> lobby(&scene);
    bar.OnCollectionDidFinished.Clear();
    bar.OnCollectionDidFinished.Add(&scene, [lobby] {
        if (lobby && !lobby->IsLeaving()) {
            OnCollectionDidFinished(*lobby);
        }
    });
    bar.RunProgressAction();
}

void AfterSingleRank(MainScene& scene) {
    CollectEventData* record = CEProgressButton::PlayerRecord();
    CEProgressButton* bar = Bar(scene);
    if (!record || !bar || record->IsCollectAll()) {
        HideBar(scene);
        scene.DelayCheckAutoPopup(kSlowResume);
        return;
    }
    Handle<MainScene> lobby(&scene);
    scene.GetWorld().Timers().After(&scene, kSlowResume, [lobby] {
        CEProgressButton* next = lobby ? Bar(*lobby) : nullptr;
        if (!next) {
            return;
        }
        if (TagRewardNode* node = next->RewardNode()) {
            node->GetObject().SetActive(true);
        }
        next->ShowNextRewardNode();
        next->ResetProgress();
        RunProgress(*lobby, *next);
    });
}

void OnCollectionDidFinished(MainScene& scene) {
    CollectEventData* record = CEProgressButton::PlayerRecord();
    CEProgressButton* bar = Bar(scene);
    if (!record || record->CurrentRank() == gStartRank) {
        scene.DelayCheckAutoPopup(kResume);
        return;
    }
    // The popups keep copies: the record's list is emptied for the next run right away.
    std::vector<RewardPtr> rewards = Copies(record->ClaimedRewards());
    VTAlertBase* shown = nullptr;
    if (record->MergeClaimRewards()) {
        CERewardAlert2* alert = CERewardAlert2::Create(rewards);
        if (alert) {
            alert->OnClaimRewards.Add(&scene, [&scene](std::vector<Handle<RewardNode>> nodes, float s) {
                scene.CollectRewardsAction(std::move(nodes), s);
            });
            alert->OnAlertDidDismiss.Add(&scene, [&scene](VTAlertBase*) {
                CollectEventData* r = CEProgressButton::PlayerRecord();
                if (!r || r->IsCollectAll()) {
                    HideBar(scene);
                }
                scene.DelayCheckAutoPopup(kSlowResume);
            });
        }
        shown = alert;
    } else {
        const events::CEBonusCfg* row = record->GetBonusCfg(gStartRank + 1);
        TagRewardNode* node = bar ? bar->RewardNode() : nullptr;
        const glm::vec2 at = node ? node->GetObject().WorldPosition() : glm::vec2(0.0f);
        auto claim = [&scene](std::vector<Handle<RewardNode>> nodes, float s) {
            scene.CollectRewardsAction(std::move(nodes), s);
        };
        if (row && row->ChestID > 0) {
            CERewardAlert3* alert = CERewardAlert3::Create(rewards, at, row->ChestID, scene.TopUIScale());
            if (alert) {
                alert->OnClaimRewards.Add(&scene, claim);
            }
            shown = alert;
        } else {
            CERewardAlert1* alert = CERewardAlert1::Create(rewards, at, scene.TopUIScale());
            if (alert) {
                alert->OnClaimRewards.Add(&scene, claim);
            }
            shown = alert;
        }
        if (shown) {
            // The popup's node stands in for the bar's own while it is open.
            if (node) {
                node->GetObject().SetActive(false);
            }
            shown->OnAlertDidDismiss.Add(&scene, [&scene](VTAlertBase*) { AfterSingleRank(scene); });
        }
    }
    record->ClearClaimedRewards();
    gStartRank = record->CurrentRank();
    if (!shown) {
        scene.DelayCheckAutoPopup(kResume);
        return;
    }
    scene.ShowGameAlert(shown, false);
}

void StartGreeting(MainScene& scene, bool chain) {
    CEBeginAlert* alert = CEBeginAlert::Create();
    if (!alert) {
        if (chain) {
            scene.DelayCheckAutoPopup(kResume);
        }
        return;
    }
    alert->OnAlertDidDismiss.Add(&scene, [&scene, chain](VTAlertBase* closed) {
        if (static_cast<CEBeginAlert*>(closed)->DidClickPlay()) {
            if (!scene.IsAutoPopupFinished()) {
                scene.AutoPopupDidFinished();
            }
            scene.ShowGameStartAlert();
        } else if (chain) {
            scene.DelayCheckAutoPopup(kResume);
        }
    });
    scene.ShowGameAlert(alert, true);
}

bool CheckCollectionEvent(MainScene& scene) {
    CollectEventData* record = CEProgressButton::PlayerRecord();
    if (!record || !record->IsActive() || record->IsCollectAll()) {
        return false;
    }
    if (record->CanAutoShow()) {
        record->DidAutoShow();
        StartGreeting(scene, true);
        return true;
    }
    CEProgressButton* bar = Bar(scene);
    if (!bar) {
        return false;
    }
    const bool pending = record->TempCollect() > 0;
    if (!pending && record->CurrentCollect() < record->NextCollect()) {
        return false;
    }
    record->ClearClaimedRewards();
    gStartRank = record->CurrentRank();
    record->CheckMultiRewardsCanClaim();
    if (!pending) {
        RunProgress(scene, *bar);
        return true;
    }
    CECollectAlert* alert = CECollectAlert::Create(record->TempCollect(), record->TempCollectDouble());
    if (!alert) {
        RunProgress(scene, *bar);
        return true;
    }
    Object* icon = bar->StartIcon();
    alert->SetCollect(icon ? icon->WorldPosition() : bar->GetObject().WorldPosition(), scene.TopUIScale());
    Handle<CEProgressButton> target(bar);
    Handle<MainScene> lobby(&scene);
    alert->OnCollectDidFinished.Add(&scene, [lobby, target] {
        if (lobby && target) {
            RunProgress(*lobby, *target);
        }
    });
    scene.ShowGameAlert(alert, false);
    return true;
}

void ShowMainAlert(MainScene& scene) {
    CEMainAlert* alert = CEMainAlert::Create();
    if (!alert) {
        return;
    }
    alert->OnAlertDidDismiss.Add(&scene, [&scene](VTAlertBase* closed) {
        if (static_cast<CEMainAlert*>(closed)->DidClickPlay()) {
            scene.ShowGameStartAlert();
        }
    });
    scene.ShowGameAlert(alert, true);
}

VTButton* BuildBar(MainLayer&, World& world) {
    CollectEventData* record = CEProgressButton::PlayerRecord();
    if (!record) {
        return nullptr;
    }
    record->CheckActive();
    if (!record->IsActive() || record->IsCollectAll()) {
        return nullptr;
    }
    CEProgressButton* bar = CEProgressButton::Create(world);
    if (!bar) {
        return nullptr;
    }
    // A narrower bar on screens narrower than the design; either stands in the middle of the top only when that
    // keeps it clear of the counters at the left, and starts beside them otherwise.
    const float fit = VTDeviceUtil::GetFitWinWidth();
    const bool narrow = fit < VTDeviceUtil::DesignWinWidth;
    const float width = narrow ? kNarrowBarWidth : kBarWidth;
    const float fromLeft = width / 2.0f + kBarLeft;
    const bool centred = !narrow && fromLeft <= fit / 2.0f - VTDeviceUtil::GetSafeHorizontalEdge();
    Object& object = bar->GetObject();
    object.SetAnchors({centred ? 0.5f : 0.0f, 1.0f}, {centred ? 0.5f : 0.0f, 1.0f});
    object.SetSizeDelta({width, object.SizeDelta().y});
    object.SetAnchoredPosition({centred ? 0.0f : fromLeft, kBarY});
    if (TimePanel* time = TimePanel::Create(&object)) {
        Object& panel = time->GetObject();
        panel.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        panel.SetAnchoredPosition({0.0f, kTimeY});
        panel.SetLocalScale2D(glm::vec2(narrow ? kNarrowTimeScale : kTimeScale));
        time->OnGetRemainSeconds = [] {
            CollectEventData* r = CEProgressButton::PlayerRecord();
            return r ? r->GetRemainSeconds() : 0;
        };
        time->StartUpdateTime();
    }
    return bar;
}

bool BarEnded(VTButton&, const IAPTransaction*) {
    CollectEventData* record = CEProgressButton::PlayerRecord();
    return !record || !record->IsActive() || record->IsCollectAll();
}

// The level's warning bubble: the bar filling up to the rank the level's items would complete. It only shows.
Object* BuildRetentionBar(Object& parent) {
    CEProgressButton* bar = CEProgressButton::Create(parent.GetWorld(), &parent);
    if (!bar) {
        return nullptr;
    }
    bar->SetInteractable(false);
    bar->GetObject().SetLocalScale2D(glm::vec2(kRetentionBarScale));  // inside the bubble's rim
    // The rank's reward keeps the size it has on the lobby's bar, so its count stays as legible as there.
    if (Object* reward = bar->GetObject().Find("RewardNode")) {
        reward->SetLocalScale2D(glm::vec2(reward->LocalScale()) / kRetentionBarScale);
    }
    bar->ProgressRetentionAnimation();
    return &bar->GetObject();
}

const LobbyChainCheck kCollectCheck(ChainSlot::CollectionEvent, &CheckCollectionEvent);
const LobbyHudButton kCollectBar(MainButtonTag::CollectEvent, &BuildBar, &BarEnded);
const LobbyTapHandler kCollectTap(MainButtonTag::CollectEvent, &ShowMainAlert);
const RetentionCollectBar kRetentionBar(&BuildRetentionBar);

}  // namespace
}  // namespace lb
