#include "events/sticker/lobby/StickerLobby.h"

#include <algorithm>
#include <optional>
#include <string>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "events/sticker/StickerEventData.h"
#include "events/sticker/lobby/SEAlbumRows.h"
#include "events/sticker/lobby/SEInfoAlerts.h"
#include "events/sticker/lobby/SEMainAlert.h"
#include "events/sticker/lobby/StickerEventButton.h"
#include "events/sticker/lobby/StickerTag.h"
#include "framework/ui/AlertWarmer.h"
#include "framework/ui/BaseUIPanel.h"
#include "framework/ui/PopupPictures.h"
#include "framework/ui/VTDeviceUtil.h"
#include "lobby/LobbyFeatures.h"
#include "lobby/MainLayer.h"
#include "lobby/MainScene.h"
#include "puzzle/level/alerts/LevelEntryAlert.h"
#include "puzzle/level/alerts/LevelPopupPanels.h"
#include "puzzle/model/level/GameData.h"

namespace lb::sticker_lobby {
namespace {

using Status = events::StickerEventData::EventStatus;
using Tag = MainButtonTag;

constexpr float kAlbumResume = 0.5f;
constexpr float kEndResume = 0.2f;
constexpr float kContainerWidthOnSuccess = 700.0f;

events::StickerEventData* Sticker() {
    auto user = DataManager::CurrentUser();
    return user ? user->StickerEventData() : nullptr;
}

StickerEventButton* Button(MainScene& scene) {
    MainLayer* hud = scene.GetMainLayer();
    VTButton* button = hud ? hud->FeatureButton(Tag::StickerEvent) : nullptr;
    return dynamic_cast<StickerEventButton*>(button);
}

void HideButton(MainScene& scene) {
    if (MainLayer* hud = scene.GetMainLayer()) {
        hud->HideFeatureButton(Tag::StickerEvent);
    }
}

// How the end announcement goes on when it has gone.
enum class AfterEnd { Nothing, ResumeChain };

// The end announcement: when it has gone the event closes and its button goes.
bool ShowEnd(MainScene& scene, AfterEnd after, bool hiddenUI = true, float resume = kEndResume) {
    events::StickerEventData* sticker = Sticker();
    SEInfoAlert* alert = sticker ? SEInfoAlert::Create(scene.GetWorld(), sticker) : nullptr;
    if (!alert) {
        return false;
    }
    alert->OnEndAlertDismissed.Add(&scene, [&scene, after, resume] {
        if (events::StickerEventData* record = Sticker()) {
            record->CloseEvent();
        }
        HideButton(scene);
        if (after == AfterEnd::ResumeChain) {
            scene.DelayCheckAutoPopup(resume);
        }
    });
    scene.ShowGameAlert(alert, hiddenUI);
    return true;
}

// The album; rewards claimed in it fly to the counters. Play while the run lasts starts the level; an album
// closed after the run ended is followed by the end announcement. In the chain its going resumes the chain.
bool OpenAlbum(MainScene& scene, bool inChain) {
    events::StickerEventData* sticker = Sticker();
    SEMainAlert* album = sticker ? SEMainAlert::Create(scene.GetWorld(), sticker) : nullptr;
    if (!album) {
        return false;
    }
    album->OnClaimRewards.Add(&scene, [&scene](std::vector<Handle<RewardNode>> nodes, float scale) {
        scene.CollectRewardsAction(std::move(nodes), scale);
    });
    Handle<SEMainAlert> held(album);
    album->OnDidPlay.Add(&scene, [&scene, inChain] {
        events::StickerEventData* record = Sticker();
        if (record && !record->HasPassedEndDate()) {
            scene.ShowGameStartAlert();
            if (inChain) {
                scene.AutoPopupDidFinished();
            }
        }
    });
    album->OnAlertDidDismiss.Add(&scene, [&scene, inChain](VTAlertBase* gone) {
        events::StickerEventData* record = Sticker();
        if (record && record->HasPassedEndDate()) {
            record->CloseEvent();
            ShowEnd(scene, inChain ? AfterEnd::ResumeChain : AfterEnd::Nothing, true, kAlbumResume);
            return;
        }
        auto* closed = static_cast<SEMainAlert*>(gone);
        if (inChain && !closed->DidPlay()) {
            scene.DelayCheckAutoPopup(kAlbumResume);
        }
    });
    scene.ShowGameAlert(album, true);
    return true;
}

// The start announcement ends the entry chain: the new album is the visit's last popup, and what the chain
// would still have shown waits for the next visit. When it has gone the run begins and the album opens, unless
// the run ran out meanwhile.
bool ShowStart(MainScene& scene, events::StickerEventData& sticker) {
    SEInfoAlert* alert = SEInfoAlert::Create(scene.GetWorld(), &sticker);
    if (!alert) {
        return false;
    }
    alert->OnStartAlertDismissed.Add(&scene, [&scene] {
        events::StickerEventData* record = Sticker();
        if (!record) {
            return;
        }
        if (!record->HasPassedEndDate()) {
            record->ActivateEvent();
            if (StickerEventButton* button = Button(scene)) {
                button->UpdateMenuItem();
            }
            OpenAlbum(scene, false);
        } else {
            record->CloseEvent();
            ShowEnd(scene, AfterEnd::Nothing);
        }
    });
    scene.ShowGameAlert(alert, true);
    scene.AutoPopupDidFinished();
    return true;
}

// Built with the HUD's left column while the event shows its entrance, and never beside the quest's button.
VTButton* BuildStickerButton(MainLayer& hud, World& world) {
    events::StickerEventData* sticker = Sticker();
    if (!sticker) {
        return nullptr;
    }
    VTButton* quest = hud.FeatureButton(Tag::TreasureQuest);
    if (quest && quest->GetObject().ActiveSelf()) {
        return nullptr;
    }
    if (!sticker->ShouldShowEntrance()) {
        sticker->CheckOpen();
    }
    if (sticker->ShouldShowEntrance()) {
        sticker->CheckClose();
    }
    if (!sticker->ShouldShowEntrance()) {
        return nullptr;
    }
    if (sticker->Status() == Status::Open) {
        sticker->CheckActivate();
    }
    StickerEventButton* button = StickerEventButton::Create(world);
    if (button && sticker->Status() == Status::Active) {
        // The album opens from it without loading its pictures: its template's, and each sticker's as the album
        // shows it on this visit (13 of 200 x 200; a form that changes during the visit is read when it shows).
        auto& pictures = button->GetObject().GetOrAdd<PopupPictures>();
        pictures.HoldPopup(SEMainAlert::kAddress, {SEMainAlert::kAtlas});
        for (const std::string& picture : SESticker::AlbumPictures(*sticker)) {
            pictures.Hold({}, {picture});
        }
        // Nor does it shape its texts: they are laid out over the lobby's first frames.
        MainScene* scene = world.FindComponent<MainScene>();
        VTNode* alerts = scene ? scene->GameAlertContainer() : nullptr;
        AlertWarmer::WarmIn(alerts ? &alerts->GetObject() : nullptr, [](World& w) -> VTAlertBase* {
            events::StickerEventData* record = Sticker();
            return record ? SEMainAlert::Create(w, record) : nullptr;
        });
    }
    return button;
}

bool StickerEnded(VTButton&, const IAPTransaction*) {
    events::StickerEventData* sticker = Sticker();
    return !sticker || !sticker->ShouldShowEntrance();
}

}  // namespace

bool ShowEndAlert(MainScene& scene, bool resumeChain) {
    return ShowEnd(scene, resumeChain ? AfterEnd::ResumeChain : AfterEnd::Nothing);
}

bool ShowAlbum(MainScene& scene, bool chain) {
    return OpenAlbum(scene, chain);
}

bool CheckStickerEvent(MainScene& scene) {
    events::StickerEventData* sticker = Sticker();
    if (!sticker || !sticker->ShouldShowEntrance()) {
        return false;
    }
    if (sticker->Status() == Status::Active && sticker->HasUnlockedReward()) {
        return OpenAlbum(scene, true);
    }
    if (sticker->Status() == Status::PrepareActive) {
        if (sticker->HasUnlockedEntry()) {
            return ShowStart(scene, *sticker);
        }
        // The player has just reached the unlock level: the button loses its padlock before the announcement.
        StickerEventButton* button = Button(scene);
        const float wait = button ? button->PlayUnlock() : 0.0f;
        sticker->UnlockEntrance();
        scene.DelayCheckAutoPopup(wait);
        return true;
    }
    if (sticker->Status() == Status::Active) {
        sticker->CheckInactivate();
    }
    if (sticker->Status() == Status::InActive) {
        return ShowEnd(scene, AfterEnd::ResumeChain);
    }
    if (sticker->Status() == Status::PrepareInAcitve) {
        sticker->InactivateEvent();
        const bool shown = ShowEnd(scene, AfterEnd::Nothing);
        scene.AutoPopupDidFinished();
        return shown;
    }
    return false;
}

void StickerEventAction(MainScene& scene) {
    events::StickerEventData* sticker = Sticker();
    if (!sticker) {
        return;
    }
    sticker->CalibrateDate();
    if (sticker->Status() == Status::Active) {
        if (sticker->CheckInactivate()) {
            sticker->InactivateEvent();
            ShowEnd(scene, AfterEnd::Nothing);
        } else {
            OpenAlbum(scene, false);
        }
        return;
    }
    const Status status = sticker->Status();
    if (!sticker->HasPassedEventEndDate() && status != Status::Closed && status != Status::PrepareInAcitve) {
        SELockedAlert* locked = SELockedAlert::Create(scene.GetWorld(), sticker);
        if (!locked) {
            return;
        }
        // The calendar window may end while the notice is open: the end announcement follows.
        locked->OnAlertDidDismiss.Add(&scene, [&scene](VTAlertBase*) {
            events::StickerEventData* record = Sticker();
            if (record && record->HasPassedEventEndDate() && record->Status() != Status::Active) {
                record->CloseEvent();
                ShowEnd(scene, AfterEnd::Nothing);
            }
        });
        scene.ShowGameAlert(locked, true);
        return;
    }
    sticker->CloseEvent();
    ShowEnd(scene, AfterEnd::Nothing);
}

void StickerTagAction(MainScene& scene, VTAlertBase* host) {
    events::StickerEventData* sticker = Sticker();
    if (!sticker) {
        return;
    }
    if (host) {
        if (auto* level = dynamic_cast<LevelAlert*>(host)) {
            level->MarkHandedOver();
        }
        host->DismissAlert();
    }
    if (!sticker->HasPassedEndDate()) {
        OpenAlbum(scene, false);
        return;
    }
    sticker->InactivateEvent();
    ShowEnd(scene, AfterEnd::Nothing, false);
}

namespace {

MainScene* LobbyOf(World& world) {
    std::vector<MainScene*> scenes;
    world.FindComponents(scenes, false);
    return scenes.empty() ? nullptr : scenes.front();
}

// How far the success popup's counters (coins, and the merge energy below them) reach down from the top of the
// window once their strip has slid in, in the popup's units; 0 without them.
float TopUIHeight(const LevelAlert& popup) {
    const Object& root = popup.GetObject();
    const Object* top = root.Find("TopUI");
    const BaseUIPanel* strip = top ? top->Get<BaseUIPanel>() : nullptr;
    if (!strip || top->Parent() != &root) {
        return 0.0f;
    }
    // The strip may still stand above the window, about to slide in.
    const float slide = strip->ShownPosition().y - top->LocalPosition2D().y;
    float lowest = VTDeviceUtil::GetFitWinHeight() * 0.5f;
    for (std::size_t i = 0; i < top->ChildCount(); ++i) {
        const Object& panel = top->Child(i);
        if (!panel.ActiveSelf()) {
            continue;
        }
        const Rect rect = panel.LocalRect();
        for (glm::vec2 corner : {rect.min, glm::vec2(rect.max.x, rect.min.y)}) {
            lowest = std::min(lowest, root.WorldToLocal(panel.LocalToWorld(corner)).y + slide);
        }
    }
    return std::max(0.0f, VTDeviceUtil::GetFitWinHeight() * 0.5f - lowest);
}

// Where the start popup's multiplier tag, which stands over the sheet's right edge, ends on the right, in the
// popup's units once the sheet has grown to its size; none when it is hidden.
std::optional<float> LevelTagRight(LevelAlert& popup, float fit) {
    VTNode* container = popup.Container();
    const Object* tag = container ? container->GetObject().Find("LevelTag") : nullptr;
    if (!tag || !tag->ActiveSelf()) {
        return std::nullopt;
    }
    const float right = tag->LocalPosition2D().x + tag->LocalRect().max.x * tag->LocalScale().x;
    return container->GetObject().LocalPosition2D().x + right * fit;
}

// The tag beside a level popup: on the start popup it turns over a sticker just drawn, and on the success popup
// it is marked collected. Only main and treasure levels carry one. The fail popup, which sends the player
// straight back into the level, carries none.
Object* AttachTag(LevelAlert& popup, GameData& game, LevelPopupKind kind) {
    const int id = game.StickerID;
    const bool carries = game.LevelType() == LevelType::Main || game.LevelType() == LevelType::TreasureChallenge;
    events::StickerEventData* sticker = Sticker();
    if (id == 0 || !carries || !sticker || (kind != LevelPopupKind::Success && !sticker->IsActive())) {
        return nullptr;
    }
    StickerTag* tag = StickerTag::Create(popup.GetWorld(), &popup.GetObject());
    if (!tag) {
        return nullptr;
    }
    tag->Init(id);
    auto* entry = dynamic_cast<LevelEntryAlert*>(&popup);
    const bool flip = kind == LevelPopupKind::Start && entry && entry->StickerJustDrawn();
    const bool collect = kind == LevelPopupKind::Success;
    Handle<StickerTag> held(tag);
    Handle<VTAlertBase> host(&popup);
    popup.OnAlertWillShow.Add(tag, [held, host, flip, collect](VTAlertBase*) {
        if (!held || !host) {
            return;
        }
        const auto* entryHost = dynamic_cast<const LevelEntryAlert*>(host.Get());
        const float fit = entryHost ? entryHost->FitScale() : host->AlertContainerScale();
        const float width = host->Container() ? host->Container()->Width() : 0.0f;
        LevelAlert* level = dynamic_cast<LevelAlert*>(host.Get());
        const float topUI = collect && level ? TopUIHeight(*level) : 0.0f;
        held->FitResolution(fit, collect ? kContainerWidthOnSuccess : width, topUI, collect, !collect);
        if (!collect && level) {
            if (const std::optional<float> right = LevelTagRight(*level, fit)) {
                held->StandRightOf(*right);
            }
        }
        held->ShowInAlert(collect, flip);
    });
    popup.OnAlertWillDismiss.Add(tag, [held](VTAlertBase*) {
        if (held) {
            held->DismissInAlert();
        }
    });
    tag->OnClickEvent.Add(tag, [host] {
        World* world = host ? &host->GetWorld() : nullptr;
        if (MainScene* scene = world ? LobbyOf(*world) : nullptr) {
            StickerTagAction(*scene, host.Get());
        }
    });
    return &tag->GetObject();
}

Object* TagOnStart(LevelAlert& popup, GameData& game) {
    return AttachTag(popup, game, LevelPopupKind::Start);
}
Object* TagOnSuccess(LevelAlert& popup, GameData& game) {
    return AttachTag(popup, game, LevelPopupKind::Success);
}

const LevelPopupPanel kStickerOnStart(LevelPopupKind::Start, "sticker", TagOnStart);
const LevelPopupPanel kStickerOnSuccess(LevelPopupKind::Success, "sticker", TagOnSuccess);
const LobbyChainCheck kStickerCheck(ChainSlot::StickerEvent, CheckStickerEvent);
const LobbyHudButton kStickerButton(Tag::StickerEvent, BuildStickerButton, StickerEnded);
const LobbyTapHandler kStickerTap(Tag::StickerEvent, StickerEventAction);

}  // namespace
}  // namespace lb::sticker_lobby
