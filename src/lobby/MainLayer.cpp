/*
 * Builds the lobby HUD for a scene type and keeps it current while the lobby is up. Create
 * instantiates the template and runs Init, which finds the panels, binds the buttons the scene
 * has, builds the feature buttons from a table and stacks the side columns. Taps bound through
 * BindTap end in MainButtonAction, which passes a tag to one callback, so what a tap does is
 * decided outside the layer. Widgets are held as handles and tested before use, since a scene may
 * lack them. ReloadActiveButtons has to follow a change in which column buttons are shown, because
 * it both chooses the spare buttons and places the rest. The position methods turn widget places
 * into targets for collected items.
 */
#include "lobby/MainLayer.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/app/AppInfo.h"
#include "data/user/UserData.h"
#include "economy/daily/DailyBonusData.h"
#include "economy/views/CurrencyPanels.h"
#include "economy/wheel/SpinVideoAdData.h"
#include "engine/core/Diagnostics.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "events/challenges/magic/MagicChallengeData.h"
#include "events/challenges/treasure/TreasureChallengeData.h"
#include "framework/timers/TimePanel.h"
#include "framework/ui/BaseUIPanel.h"
#include "framework/ui/VTDeviceUtil.h"
#include "framework/ui/VTRawImageWebp.h"
#include "lobby/LobbyFeatures.h"
#include "lobby/MainButtons.h"
#include "lobby/PlayButtons.h"
#include "puzzle/level/scene/LevelLauncher.h"
#include "services/ads/AdData.h"
#include "services/promotion/PromoteManager.h"
#include "services/remote/FirebaseConfig.h"

namespace lb {
namespace {

using Tag = MainLayer::ButtonTag;

// Gives null when the parent is null, when no child has that name, or when the child lacks a T, so
// a caller can pass a panel that may not exist and test the result once.
template <class T>
T* FindIn(Object* parent, const char* name) {
    Object* child = parent ? parent->Find(name) : nullptr;
    return child ? child->Get<T>() : nullptr;
}

// An empty handle counts as not shown. Code that must tell a hidden button from an absent one
// therefore tests the handle as well, as ReloadActiveButtons does before it shows a spare button.
bool IsShown(const Handle<MainButtonBase>& button) {
    return button && button->GetObject().ActiveSelf();
}

// The length of the column as the player sees it, not the size of the list: five entries with one
// hidden count as 4.
int CountActive(const std::vector<Handle<MainButtonBase>>& column) {
    return static_cast<int>(std::count_if(column.begin(), column.end(), IsShown));
}

// A lobby feature's button: built when its feature runs at the moment the HUD is made, in its place (a side
// column, or the bottom or top panel), in the scenes that have it. The lobby builds its own; the other features
// register theirs by tag (LobbyFeatures.h).
struct HudFeature {
    // Used in the report about a button of the wrong type; lookups go by tag.
    const char* name;
    // Decides the parent panel. Left and Right also demand a MainButtonBase, which
    // CreateFeatureButtons checks with a cast.
    enum class Place { Left, Right, Bottom, Top } place;
    // Finds the registered builder, travels with each tap, and is the key for FeatureButton.
    Tag tag;
    // Asked before the builder, so a feature is not built or queried in a scene that has no place
    // for it.
    bool (*inScene)(SceneType);
    LobbyHudBuilder::Build build;  // null: the feature's registered builder
};

bool AllScenes(SceneType) {
    return true;
}
bool RoomOrBroken(SceneType t) {
    return t == SceneType::Room || t == SceneType::BrokenRoom;
}
// Admits every type but one, whereas RoomOrBroken and HasMergeButton list the types they accept. A
// new scene type would get the buttons that use this test, but not those that use the other two.
bool NotMagicChallenge(SceneType t) {
    return t != SceneType::MagicChallenge;
}
bool HasMergeButton(SceneType t) {
    return t == SceneType::Room || t == SceneType::TreasureChallenge || t == SceneType::BrokenRoom;
}

// A null result means no button and is not an error; CreateFeatureButtons simply moves on. The
// layer parameter is unused but needed to fit the builder signature.
VTButton* BuildDailyBonus(MainLayer&, World& world) {
    auto user = DataManager::CurrentUser();
    if (!user || !user->DailyBonusData() || !user->DailyBonusData()->IsActive()) {
        return nullptr;
    }
    return DailyBonusButton::Create(world);
}

// Needs video ads to be active as well as the wheel itself, which is asked with the user's
// unlocked level.
VTButton* BuildVideoSpin(MainLayer&, World& world) {
    auto user = DataManager::CurrentUser();
    // The conditional yields a temporary; binding it to a const reference keeps it alive to the
    // end of the function.
    const auto& ads = user ? user->AdData() : nullptr;
    if (!ads || !ads->IsVideoAdsActive() || !ads->SpinVideoAdData() ||
        !ads->SpinVideoAdData()->IsActive(user->UnlockedLevelID())) {
        return nullptr;
    }
    VideoSpinButton* button = VideoSpinButton::Create(world);
    auto app = DataManager::SharedAppInfo();
    // Missing app info counts as nothing cached. The button is returned even when hidden, so it
    // gets its place in the column list and OnVideoDidCache has something to show later.
    if (button && !(app && app->IsAdSuccessCached())) {
        // Shown by the first video that is cached.
        button->GetObject().SetActive(false);
    }
    return button;
}

// Without a remote config the answer is no, so the message button stays away.
bool IsNewMajorVersionAvailable() {
    FirebaseConfig* remote = FirebaseConfig::Instance();
    return remote && remote->IsNewVersionAvailable(true, AppInfo::CurrentAppVersionStr());
}

// Both conditions must hold: a player with levels left gets no message even when a new version is
// out.
VTButton* BuildMessage(MainLayer&, World& world) {
    auto user = DataManager::CurrentUser();
    if (!user || !user->IsPassedAllLevels() || !IsNewMajorVersionAvailable()) {
        return nullptr;
    }
    return MessageButton::Create(world);
}

// In the order the HUD builds them; the column lists keep this order.
const HudFeature kFeatureButtons[] = {
    {"daily bonus", HudFeature::Place::Left, Tag::DailyBonus, AllScenes, BuildDailyBonus},
    {"lucky wheel", HudFeature::Place::Left, Tag::VideoSpin, AllScenes, BuildVideoSpin},
    {"magic challenge", HudFeature::Place::Left, Tag::MagicChallenge, RoomOrBroken, nullptr},
    {"race", HudFeature::Place::Left, Tag::RaceChallenge, NotMagicChallenge, nullptr},
    {"super rainbow", HudFeature::Place::Left, Tag::SuperRainbow, NotMagicChallenge, nullptr},
    {"treasure quest", HudFeature::Place::Left, Tag::TreasureQuest, NotMagicChallenge, nullptr},
    {"sticker event", HudFeature::Place::Left, Tag::StickerEvent, NotMagicChallenge, nullptr},
    {"piggy bank", HudFeature::Place::Right, Tag::PiggyBank, AllScenes, nullptr},
    {"special offer", HudFeature::Place::Right, Tag::SpecialOffer, AllScenes, nullptr},
    {"holiday sale", HudFeature::Place::Right, Tag::HolidaySale, AllScenes, nullptr},
    {"mystery gift", HudFeature::Place::Right, Tag::MysterGift, AllScenes, nullptr},
    {"message", HudFeature::Place::Right, Tag::Message, AllScenes, BuildMessage},
    {"treasure", HudFeature::Place::Bottom, Tag::TreasureChallenge, RoomOrBroken, nullptr},
    {"merge", HudFeature::Place::Bottom, Tag::Merge, HasMergeButton, nullptr},
    {"collect-event progress", HudFeature::Place::Top, Tag::CollectEvent, NotMagicChallenge, nullptr},
};

}  // namespace

// Null marks a scene type without a HUD; Create turns it into a report and builds nothing.
const char* MainLayer::AddressFor(SceneType sceneType) {
    switch (sceneType) {
        case SceneType::Room:
            return kRoomAddress;
        case SceneType::BrokenRoom:
            return kBrokenRoomAddress;
        case SceneType::TreasureChallenge:
            return kTreasureChallengeAddress;
        case SceneType::MagicChallenge:
            return kMagicChallengeAddress;
        default:
            return nullptr;
    }
}

// Gives back a layer that is already initialised, or null after a report. The two failures are
// reported differently: a scene type without an address is a logic problem, a template that yields
// no MainLayer is a missing asset.
MainLayer* MainLayer::Create(World& world, SceneType sceneType, Object* parent) {
    const char* address = AddressFor(sceneType);
    if (!address) {
        Diagnostics::Report(ProblemKind::Logic, "MainLayer", "this scene type has no lobby HUD");
        return nullptr;
    }
    // A missing loader gives null here and ends in the same report as a template that cannot be
    // built.
    Object* built =
        TemplateLoader::HasInstance() ? TemplateLoader::Instance().Instantiate(address, world, parent) : nullptr;
    MainLayer* layer = built ? built->Get<MainLayer>() : nullptr;
    if (!layer) {
        Diagnostics::Report(ProblemKind::MissingAsset, address, "no lobby HUD is built there");
        // An object was built but carries no MainLayer. It is destroyed so that it does not stay
        // behind under the parent.
        if (built) {
            built->Destroy();
        }
        return nullptr;
    }
    built->SetName("MainLayer");
    layer->Init(sceneType);
    return layer;
}

// The listener id is 0 when there is nothing to remove. OnPrepareReplaceScene may have removed it
// already, and resetting the id there makes this step do nothing.
void MainLayer::OnDestroy() {
    if (_serverTimeListener != 0) {
        VTDateOnline::RemoveSuccessListener(_serverTimeListener);
        _serverTimeListener = 0;
    }
    VTNode::OnDestroy();
}

// The tag is captured by value and is all that the callback learns about the button. Two buttons
// may share one tag: the treasure button and the one given to SetTCMainPlayButton both send
// TreasureChallenge.
void MainLayer::BindTap(VTButton* button, ButtonTag tag) {
    if (button) {
        button->OnClickedEvent.Add(this, [this, tag] { MainButtonAction(tag); });
    }
}

// For children the scene's template is expected to have: a missing one is reported, while widgets
// looked up through FindIn alone may be absent silently. A null panel ends in the same report, so
// one missing panel also yields a report for each child sought in it. A null keep means that
// nobody needs the button afterwards.
void MainLayer::BindChildTap(BaseUIPanel* panel, const char* name, ButtonTag tag, Handle<VTButton>* keep) {
    VTButton* button = FindIn<VTButton>(panel ? &panel->GetObject() : nullptr, name);
    if (!button) {
        Diagnostics::Report(ProblemKind::BadContent, GetObject().Path(), std::string("the HUD has no ") + name);
        return;
    }
    BindTap(button, tag);
    if (keep) {
        *keep = Handle<VTButton>(button);
    }
}

// The order matters. The panels come first because everything else is looked up in them or
// parented to them; the play and promote buttons come before the feature buttons, which may move
// the promote button; the columns are stacked once all their buttons exist.
void MainLayer::Init(SceneType sceneType) {
    // A second call changes nothing, even with another scene type. Repeating the work would bind
    // the taps and build the feature buttons again.
    if (_didInit) {
        return;
    }
    _didInit = true;
    _sceneType = sceneType;
    Object& self = GetObject();
    const char* names[] = {"TopUI", "BottomUI", "LeftUI", "RightUI"};
    Handle<BaseUIPanel>* panels[] = {&_topUI, &_bottomUI, &_leftUI, &_rightUI};
    // The two arrays run in parallel, so a name and its handle must keep the same index. A missing
    // panel is reported and its handle stays empty; the HUD goes on without it.
    for (int i = 0; i < 4; ++i) {
        BaseUIPanel* panel = FindIn<BaseUIPanel>(&self, names[i]);
        if (!panel) {
            Diagnostics::Report(ProblemKind::BadContent, self.Path(), std::string("the HUD has no ") + names[i]);
            continue;
        }
        panel->Init();
        *panels[i] = Handle<BaseUIPanel>(panel);
    }
    Object* top = _topUI ? &_topUI->GetObject() : nullptr;
    // The lb:: prefix is needed because MainLayer has methods called CoinPanel, SettingButton's
    // accessor aside, LifePanel and StarPanel, and inside the class those names would hide the
    // types.
    if (auto* coins = FindIn<lb::CoinPanel>(top, "CoinPanel")) {
        coins->Init();
        BindTap(coins, ButtonTag::CoinPanel);
        _coinPanel = Handle<lb::CoinPanel>(coins);
    }
    if (auto* settings = FindIn<lb::SettingButton>(top, "SettingsButton")) {
        settings->Init();
        BindTap(settings, ButtonTag::Settings);
        _settingsButton = Handle<lb::SettingButton>(settings);
    }
    const bool room = sceneType == SceneType::Room;
    const bool broken = sceneType == SceneType::BrokenRoom;
    // The magic challenge is left out because it has a life panel of its own, bound in
    // InitMagicChallengeHud.
    if (room || broken || sceneType == SceneType::TreasureChallenge) {
        if (auto* lives = FindIn<lb::LifePanel>(top, "LifePanel")) {
            lives->Init();
            BindTap(lives, ButtonTag::LifePanel);
            _lifePanel = Handle<lb::LifePanel>(lives);
        }
    }
    if (room) {
        if (auto* stars = FindIn<lb::StarPanel>(top, "StarPanel")) {
            stars->Init();
            BindTap(stars, ButtonTag::StarPanel);
            _starPanel = Handle<lb::StarPanel>(stars);
        }
        BindChildTap(_bottomUI.Get(), "ChooseRoomButton", ButtonTag::ChooseRoom, &_chooseRoomButton);
        BindChildTap(_bottomUI.Get(), "DesignButton", ButtonTag::DesignModeOn, &_designButton);
        // While the broken room is locked the button is hidden and gets no tap, though its handle
        // is kept. Activating it later would not by itself make it answer.
        if (auto* brokenButton = FindIn<VTButton>(_bottomUI ? &_bottomUI->GetObject() : nullptr, "BrokenRoomButton")) {
            _brokenRoomButton = Handle<VTButton>(brokenButton);
            auto user = DataManager::CurrentUser();
            if (user && user->IsBrokenRoomUnlocked()) {
                BindTap(brokenButton, ButtonTag::BrokenRoom);
            } else {
                brokenButton->GetObject().SetActive(false);
            }
        }
        UpdateMainPlayButton();
    } else if (broken) {
        if (auto* tulips = FindIn<BasePanel>(top, "TulipPanel")) {
            tulips->Init();
            BindTap(tulips, ButtonTag::TulipPanel);
            _tulipPanel = Handle<BasePanel>(tulips);
        }
        BindChildTap(_bottomUI.Get(), "ChooseRoomButton", ButtonTag::ChooseBrokenRoom, &_chooseRoomButton);
        BindChildTap(_bottomUI.Get(), "DesignButton", ButtonTag::BrokenDesignOn, &_designButton);
        BindChildTap(_bottomUI.Get(), "ExitButton", ButtonTag::BrokenExit, &_exitBrokenButton);
        UpdateMainPlayButton();
    }
    if (sceneType == SceneType::MagicChallenge) {
        InitMagicChallengeHud();
    } else if (sceneType == SceneType::TreasureChallenge) {
        InitTreasureChallengeHud();
    }
    if (auto* promote = FindIn<VTButton>(_bottomUI ? &_bottomUI->GetObject() : nullptr, "PromoteButton")) {
        // Shown while the makers' other game is promoted (from level 15, while it is not installed).
        _promoteButton = Handle<VTButton>(promote);
        // Remembered before CreateFeatureButtons runs, since SetTreasureButton may shift the
        // button. HiddenTreasureButton puts it back to this x.
        _promoteRestX = promote->PositionX();
        BindTap(promote, ButtonTag::Promote);
        PromoteManager* promotion = PromoteManager::Instance();
        const bool active = promotion && promotion->IsActive();
        promote->GetObject().SetActive(active);
        // The icon is looked up only while the promotion is active, which also guarantees that the
        // promotion pointer used in the branch is not null.
        if (auto* icon = active ? FindIn<VTRawImageWebp>(&promote->GetObject(), "NormalImage/Icon") : nullptr) {
            icon->ReloadWebpTexture(promotion->PlumBookPromoteItem()->ImageAddress());
        }
    }
    CreateFeatureButtons();
    ReloadActiveButtons();
    // Captures a handle and not the bare pointer, so a reply that arrives after the layer is gone
    // finds an empty handle and does nothing. The id is kept so that the listener can be removed.
    _serverTimeListener = VTDateOnline::AddSuccessListener([handle = Handle<MainLayer>(this)](double time) {
        if (handle) {
            handle->UpdateServerTimeSuccess(time);
        }
    });
}

// The magic challenge's HUD: its lives (the hats of its own panel, which the scene sets up), the help, the way
// back, the play button of the current challenge level and the challenge's count-down.
void MainLayer::InitMagicChallengeHud() {
    BindChildTap(_topUI.Get(), "InfoButton", ButtonTag::MagicChallengeInfo);
    BindChildTap(_topUI.Get(), "MCLifePanel", ButtonTag::MagicChallengeLifePanel);
    BindChildTap(_bottomUI.Get(), "BackButton", ButtonTag::MagicChallengeBack);
    if (_bottomUI) {
        // Made only when there is a bottom panel to hold it. The level is fixed at creation, from
        // the launcher's current magic challenge level.
        if (PlayButtonMC* play = PlayButtonMC::Create(GetWorld(), LevelLauncher::MagicChallengeLevel())) {
            play->GetObject().SetParent(&_bottomUI->GetObject(), false);
            BindTap(play, ButtonTag::MagicChallengePlay);
            _mcPlayButton = Handle<PlayButtonBase>(play);
        }
    }
    if (auto* time = FindIn<TimePanel>(_topUI ? &_topUI->GetObject() : nullptr, "TimePanel")) {
        time->Init();
        // Fetches the user and the record anew on each call instead of capturing them, so a record
        // that has gone away reads as 0 seconds and leaves no stale pointer.
        time->OnGetRemainSeconds = [] {
            auto user = DataManager::CurrentUser();
            events::MagicChallengeData* magic = user ? user->MagicChallengeData() : nullptr;
            return magic ? magic->GetRemainSeconds() : 0;
        };
        // Started after the callback is set, because the callback supplies the seconds to count.
        // The handle is kept so that OnPrepareReplaceScene can stop the panel.
        time->StartUpdateTime();
        _challengeTimePanel = Handle<TimePanel>(time);
    }
}

// The treasure challenge's HUD: lives, help, the way back, the play button that shows the round and, while the
// challenge is limited, its count-down.
void MainLayer::InitTreasureChallengeHud() {
    BindChildTap(_topUI.Get(), "InfoButton", ButtonTag::TreasureChallengeInfo);
    BindChildTap(_bottomUI.Get(), "BackButton", ButtonTag::TreasureChallengeBack);
    if (_bottomUI) {
        if (PlayButtonTC* play = PlayButtonTC::Create(GetWorld(), LevelLauncher::TreasureChallengeLevel())) {
            play->GetObject().SetParent(&_bottomUI->GetObject(), false);
            BindTap(play, ButtonTag::TreasureChallengePlay);
            _tcPlayButton = Handle<PlayButtonBase>(play);
        }
    }
    auto user = DataManager::CurrentUser();
    events::TreasureChallengeData* treasure = user ? user->GetTreasureChallengeData() : nullptr;
    auto* time = FindIn<TimePanel>(_topUI ? &_topUI->GetObject() : nullptr, "TimePanel");
    // A missing user or record counts as not limited, which hides the panel.
    const bool limited = treasure && treasure->Status() == events::TreasureChallengeData::TreasureStatus::LimitedTime;
    if (time) {
        time->GetObject().SetActive(limited);
    }
    // When the challenge is not limited the handle stays empty: ChallengeTimePanel gives null and
    // there is no count-down to stop when the scene is left.
    if (time && limited) {
        time->Init();
        time->OnGetRemainSeconds = [] {
            auto current = DataManager::CurrentUser();
            events::TreasureChallengeData* record = current ? current->GetTreasureChallengeData() : nullptr;
            return record ? record->GetRemainSeconds() : 0;
        };
        time->StartUpdateTime();
        _challengeTimePanel = Handle<TimePanel>(time);
    }
}

// Walks the table in order, and each entry passes three gates: the scene has it, a builder is
// known, and the builder returns a button. What gets through is placed by its Place and then
// remembered by tag.
void MainLayer::CreateFeatureButtons() {
    for (const HudFeature& entry : kFeatureButtons) {
        if (!entry.inScene(_sceneType)) {
            continue;
        }
        // The registry is asked only when the table has no builder of its own. The lobby's own
        // buttons therefore carry no retire function and RetireFeatureButtons passes over them.
        const LobbyHudBuilder* registered = entry.build ? nullptr : LobbyHudButton::For(entry.tag);
        // For the race entry, whose table builder is null, this takes the builder registered under
        // RaceChallenge. If none is registered the result is null and the entry is skipped.
        const LobbyHudBuilder::Build build = entry.build ? entry.build : registered ? registered->build : nullptr;
        VTButton* button = build ? build(*this, GetWorld()) : nullptr;
        if (!button) {
            continue;
        }
        switch (entry.place) {
            case HudFeature::Place::Left:
            case HudFeature::Place::Right:
                // The columns call methods of MainButtonBase for refresh, scale and scene change,
                // so a plain VTButton cannot join them.
                if (auto* column = dynamic_cast<MainButtonBase*>(button)) {
                    AddColumnButton(column, entry.place == HudFeature::Place::Right, entry.tag);
                } else {
                    Diagnostics::Report(ProblemKind::Logic, GetObject().Path(),
                                        std::string("the ") + entry.name + " button is no side-column button");
                    button->GetObject().Destroy();
                    // Continues the loop over the table, not just the switch, so the destroyed
                    // button is not recorded below.
                    continue;
                }
                break;
            case HudFeature::Place::Bottom:
                // Any bottom entry other than the treasure is handled as the merge button. A third
                // bottom feature would need a branch of its own here.
                if (entry.tag == ButtonTag::TreasureChallenge) {
                    SetTreasureButton(button);
                } else {
                    SetMergeButton(button);
                }
                break;
            case HudFeature::Place::Top:
                if (_topUI) {
                    button->GetObject().SetParent(&_topUI->GetObject(), false);
                    BindTap(button, entry.tag);
                }
                break;
        }
        _featureButtons.push_back({entry.tag, Handle<VTButton>(button), registered ? registered->retire : nullptr});
    }
}

// Null covers both a feature that was not built and a button destroyed since then.
VTButton* MainLayer::FeatureButton(ButtonTag tag) const {
    for (const BuiltFeatureButton& built : _featureButtons) {
        if (built.tag == tag) {
            return built.button.Get();
        }
    }
    return nullptr;
}

// The reload closes the gap that a hidden column button leaves, and may bring a spare button back
// into the shortened column.
void MainLayer::HideFeatureButton(ButtonTag tag) {
    if (VTButton* button = FeatureButton(tag)) {
        button->GetObject().SetActive(false);
    }
    ReloadActiveButtons();
}

// Asks each feature whether its button has had its day and hides those that say yes; the objects
// stay alive. ShowUI passes a null purchase for a routine check, while OnPurchaseCompleted passes
// the transaction.
void MainLayer::RetireFeatureButtons(const IAPTransaction* purchase) {
    bool hid = false;
    // Copies: a feature's answer may change the HUD.
    const std::vector<BuiltFeatureButton> built = _featureButtons;
    for (const BuiltFeatureButton& entry : built) {
        VTButton* button = entry.button.Get();
        // The order of the tests matters: the feature is asked last, so its function gets only a
        // live button that is still active.
        if (entry.retire && button && button->GetObject().ActiveSelf() && entry.retire(*button, purchase)) {
            button->GetObject().SetActive(false);
            hid = true;
        }
    }
    // One reload after the loop serves however many buttons were hidden, and none is done when
    // nothing changed.
    if (hid) {
        ReloadActiveButtons();
    }
}

// Hidden buttons join the list as well. Counting and stacking skip them by their active state, and
// keeping them listed lets them return to the same place in the order.
void MainLayer::AddColumnButton(MainButtonBase* button, bool right, ButtonTag tag) {
    BaseUIPanel* panel = right ? _rightUI.Get() : _leftUI.Get();
    if (!button || !panel) {
        return;
    }
    button->GetObject().SetParent(&panel->GetObject(), false);
    BindTap(button, tag);
    // The columns' spare buttons and the one the first cached video shows.
    if (tag == ButtonTag::DailyBonus) {
        _dailyBonusButton = Handle<MainButtonBase>(button);
    } else if (tag == ButtonTag::VideoSpin) {
        _videoSpinButton = Handle<MainButtonBase>(button);
    } else if (tag == ButtonTag::Message) {
        _messageButton = Handle<MainButtonBase>(button);
    }
    (right ? _rightActiveButtons : _leftActiveButtons).push_back(Handle<MainButtonBase>(button));
}

void MainLayer::SetUIPanelScale(float scale) {
    for (auto* panel : {_topUI.Get(), _bottomUI.Get(), _leftUI.Get(), _rightUI.Get()}) {
        if (panel) {
            panel->SetUIPanelScale(scale);
        }
    }
    _mainLayerScale = scale;
}

// Only the four panels are told; the flag is stored even when some of them are missing.
void MainLayer::SetEnabled(bool enabled) {
    _enabled = enabled;
    for (auto* panel : {_topUI.Get(), _bottomUI.Get(), _leftUI.Get(), _rightUI.Get()}) {
        if (panel) {
            panel->SetEnabled(enabled);
        }
    }
}

// Shows the panels, then brings their contents up to date, and asks the features about retiring
// last, so that the final stacking reflects the refreshed buttons.
void MainLayer::ShowUI(bool animated) {
    for (auto* panel : {_topUI.Get(), _bottomUI.Get(), _leftUI.Get(), _rightUI.Get()}) {
        if (panel) {
            panel->ShowUI(animated, 0.0f);
        }
    }
    // Copies: a refresh may hide a button and re-stack the columns.
    for (const auto& column : {_leftActiveButtons, _rightActiveButtons}) {
        for (const auto& button : column) {
            if (button) {
                button->UpdateMenuItem();
            }
        }
    }
    // The panels are refreshed directly and not through UpdatedLives and its siblings, which do
    // nothing unless the top panel's status is Show. Changes they dropped in the meantime are
    // caught up here.
    if (_lifePanel) {
        _lifePanel->UpdatedLives();
    }
    if (_coinPanel) {
        _coinPanel->UpdatedCoinsImmediately();
        _coinPanel->UpdateVideoReminder();
    }
    if (_starPanel) {
        _starPanel->UpdatedStars();
    }
    if (_tulipPanel) {
        _tulipPanel->Init();  // tulips spent while the room's own counter showed
    }
    if (_settingsButton) {
        _settingsButton->Init();
    }
    // Null means that no purchase prompted the check.
    RetireFeatureButtons(nullptr);
}

// Hides the panels and leaves the active flags of the column buttons alone, so the choice of shown
// buttons survives until the next ShowUI.
void MainLayer::HiddenUI(bool animated) {
    for (auto* panel : {_topUI.Get(), _bottomUI.Get(), _leftUI.Get(), _rightUI.Get()}) {
        if (panel) {
            panel->HiddenUI(animated, 0.0f);
        }
    }
}

// From here to HiddenRightUI each call moves one panel, and does nothing if it is missing. Unlike
// ShowUI, the layer refreshes no counters or menu items here.
void MainLayer::ShowTopUI(bool animated) {
    if (_topUI)
        _topUI->ShowUI(animated, 0.0f);
}
void MainLayer::HiddenTopUI(bool animated) {
    if (_topUI)
        _topUI->HiddenUI(animated, 0.0f);
}
void MainLayer::ShowBottomUI(bool animated) {
    if (_bottomUI)
        _bottomUI->ShowUI(animated, 0.0f);
}
void MainLayer::HiddenBottomUI(bool animated) {
    if (_bottomUI)
        _bottomUI->HiddenUI(animated, 0.0f);
}
void MainLayer::ShowLeftUI(bool animated) {
    if (_leftUI)
        _leftUI->ShowUI(animated, 0.0f);
}
void MainLayer::HiddenLeftUI(bool animated) {
    if (_leftUI)
        _leftUI->HiddenUI(animated, 0.0f);
}
void MainLayer::ShowRightUI(bool animated) {
    if (_rightUI)
        _rightUI->ShowUI(animated, 0.0f);
}
void MainLayer::HiddenRightUI(bool animated) {
    if (_rightUI)
        _rightUI->HiddenUI(animated, 0.0f);
}

// Every tap bound by BindTap arrives here. While no callback is set the tap is dropped, not
// queued.
void MainLayer::MainButtonAction(ButtonTag tag) {
    if (OnClickMainButton) {
        OnClickMainButton(tag);
    }
}

// True for the exact status Show; a missing panel counts as not shown.
bool MainLayer::IsTopShown() const {
    return _topUI && _topUI->Status() == UIStatus::Show;
}

// An update while the top panel is not shown is dropped, because ShowUI reads the lives again
// anyway. Coins, stars and tulips follow the same rule.
void MainLayer::UpdatedLives() {
    if (IsTopShown() && _lifePanel) {
        _lifePanel->UpdatedLives();
    }
}

void MainLayer::UpdatedCoins() {
    if (IsTopShown() && _coinPanel) {
        _coinPanel->UpdatedCoins();
    }
}

void MainLayer::UpdatedStars() {
    if (IsTopShown() && _starPanel) {
        _starPanel->UpdatedStars();
    }
}

// The tulip panel is held as a plain BasePanel, and its Init serves as the refresh, as in ShowUI.
void MainLayer::UpdatedTulips() {
    if (IsTopShown() && _tulipPanel) {
        _tulipPanel->Init();
    }
}

// The daily bonus and the message button are spares: hidden when their column is crowded, shown
// when it is short. One call does at most one of the two per column. The limits need a gap between
// them: with hiding at 5 and showing at 4, hiding leaves four and the next call would show the
// button again, and so on at each call.
void MainLayer::ReloadActiveButtons() {
    int left = CountActive(_leftActiveButtons);
    if (left >= kLeftHideDailyAt && IsShown(_dailyBonusButton)) {
        _dailyBonusButton->GetObject().SetActive(false);
        // The count is corrected at once, since the scale below must go by the column as it will
        // be drawn.
        --left;
    } else if (left <= kLeftShowDailyAt && _dailyBonusButton && !IsShown(_dailyBonusButton)) {
        _dailyBonusButton->GetObject().SetActive(true);
        ++left;
    }
    int right = CountActive(_rightActiveButtons);
    if (right >= kRightHideMessageAt && IsShown(_messageButton)) {
        _messageButton->GetObject().SetActive(false);
        --right;
    } else if (right <= kRightShowMessageAt && _messageButton && !IsShown(_messageButton)) {
        _messageButton->GetObject().SetActive(true);
        ++right;
    }
    // Both columns share one scale, so a single long column shrinks the other as well and the two
    // sides keep equal button sizes.
    const float scale = left < kLongColumn && right < kLongColumn ? 1.0f : kLongColumnScale;
    StackColumn(_leftActiveButtons, scale);
    StackColumn(_rightActiveButtons, scale);
}

// The index advances only for shown buttons, so hidden ones leave no gap: with the second of three
// hidden, the third is placed as index 1.
void MainLayer::StackColumn(const std::vector<Handle<MainButtonBase>>& column, float scale) {
    int index = 0;
    for (const auto& button : column) {
        if (!IsShown(button)) {
            continue;
        }
        button->SetOriginalScale(scale);
        // The step shrinks with the buttons but the top does not. The first shown button stays at
        // kColumnTop at any scale, and the third sits two scaled steps below it.
        button->SetAnchoredPositionY(kColumnTop - scale * (kColumnStep * static_cast<float>(index)));
        ++index;
    }
}

// Chooses between two play buttons: the level button while levels remain, the treasure one once
// all are passed. During Init the second is not there yet, so SetTCMainPlayButton calls this again
// when it arrives.
void MainLayer::UpdateMainPlayButton() {
    if (_sceneType != SceneType::Room && _sceneType != SceneType::BrokenRoom) {
        return;
    }
    auto user = DataManager::CurrentUser();
    if (user && user->IsPassedAllLevels()) {
        if (_mainPlayButton) {
            _mainPlayButton->GetObject().SetActive(false);
        }
        if (_tcMainPlayButton) {
            _tcMainPlayButton->GetObject().SetActive(true);
        }
        return;
    }
    // The button gets its level at creation, so a new level means a new button. The handle is
    // cleared at once, so that without a user, a bottom panel or a successful Create there is
    // simply no play button.
    if (_mainPlayButton) {
        _mainPlayButton->GetObject().Destroy();
        _mainPlayButton = {};
    }
    if (user && _bottomUI) {
        if (PlayButtonMain* play = PlayButtonMain::Create(GetWorld(), user->GetCurrentLevel())) {
            play->GetObject().SetParent(&_bottomUI->GetObject(), false);
            BindTap(play, ButtonTag::MainPlay);
            _mainPlayButton = Handle<PlayButtonMain>(play);
        }
    }
    if (_tcMainPlayButton) {
        _tcMainPlayButton->GetObject().SetActive(false);
    }
}

void MainLayer::SetTCMainPlayButton(VTButton* button) {
    if (!button || !_bottomUI) {
        return;
    }
    button->GetObject().SetParent(&_bottomUI->GetObject(), false);
    BindTap(button, ButtonTag::TreasureChallenge);
    _tcMainPlayButton = Handle<VTButton>(button);
    // Comes last because it decides which of the two play buttons is active, and for that the
    // handle must already be set.
    UpdateMainPlayButton();
}

// Works whether the merge button comes before or after: this method moves one that exists, and
// SetMergeButton aligns a later one. With an offset of 200 and the treasure at x 300, merge goes
// to 100 and promote to 500.
void MainLayer::SetTreasureButton(VTButton* button) {
    if (!button || !_bottomUI) {
        return;
    }
    button->GetObject().SetParent(&_bottomUI->GetObject(), false);
    BindTap(button, ButtonTag::TreasureChallenge);
    _treasureButton = Handle<VTButton>(button);
    if (_mergeButton) {
        _mergeButton->SetPositionX(button->PositionX() - kMergeLeftOfTreasure);
    }
    if (_promoteButton) {
        // The merge button takes the promote button's place; the promote button stands right of the treasure.
        _promoteButton->SetPositionX(button->PositionX() + kMergeLeftOfTreasure);
    }
}

void MainLayer::SetMergeButton(VTButton* button) {
    if (!button || !_bottomUI) {
        return;
    }
    button->GetObject().SetParent(&_bottomUI->GetObject(), false);
    BindTap(button, ButtonTag::Merge);
    _mergeButton = Handle<VTButton>(button);
    // Without a treasure button the merge button keeps the position it was built with.
    if (_treasureButton) {
        _mergeButton->SetPositionX(_treasureButton->PositionX() - kMergeLeftOfTreasure);
    }
}

// Undoes the shifts of SetTreasureButton: merge moves next to the main play button if there is
// one, and promote returns to the x saved in Init. The side columns are not affected, so no reload
// is needed.
void MainLayer::HiddenTreasureButton() {
    if (!_treasureButton) {
        return;
    }
    _treasureButton->GetObject().SetActive(false);
    if (_mergeButton && _mainPlayButton) {
        _mergeButton->SetPositionX(_mainPlayButton->PositionX() - kMergeLeftOfPlay);
    }
    if (_promoteButton) {
        _promoteButton->SetPositionX(_promoteRestX);
    }
}

// Acts only while the wheel button is hidden, so further cached videos change nothing. The reload
// comes after the refresh because the column has grown, which may push the daily bonus out.
void MainLayer::OnVideoDidCache() {
    if (_videoSpinButton && !IsShown(_videoSpinButton)) {
        _videoSpinButton->GetObject().SetActive(true);
        _videoSpinButton->UpdateMenuItem();
        ReloadActiveButtons();
    }
}

// A null transaction is stopped here, since RetireFeatureButtons would take it for a routine
// check.
void MainLayer::OnPurchaseCompleted(const IAPTransaction* transaction) {
    if (transaction) {
        RetireFeatureButtons(transaction);
    }
}

// The time itself is not used; the reply is only the signal to refresh the daily bonus. While the
// left panel is not shown this is skipped, as ShowUI refreshes the column buttons later.
void MainLayer::UpdateServerTimeSuccess(double) {
    if (_leftUI && _leftUI->Status() == UIStatus::Show && _dailyBonusButton) {
        _dailyBonusButton->UpdateMenuItem();
    }
}

// Stops what still ticks before the scene goes: the buttons' own work, the life timer, the
// challenge count-down and the server time listener. OnDestroy covers the listener for a layer
// destroyed without this call.
void MainLayer::OnPrepareReplaceScene() {
    for (const auto& column : {_leftActiveButtons, _rightActiveButtons}) {
        for (const auto& button : column) {
            if (button) {
                button->OnPrepareReplaceScene();
            }
        }
    }
    if (_lifePanel) {
        _lifePanel->StopUpdateLifeTime();
    }
    if (_challengeTimePanel) {
        _challengeTimePanel->StopUpdateTime();
    }
    if (_serverTimeListener != 0) {
        VTDateOnline::RemoveSuccessListener(_serverTimeListener);
        _serverTimeListener = 0;
    }
}

// Flight targets: a point in the layer's space, turned by the layer's transform (no translation). The top
// band is the middle of the top panel's strip, the bottom band that of the bottom panel's.
glm::vec2 MainLayer::ToWorld(glm::vec2 local) const {
    return GetObject().LocalToWorldDirection(local);
}

// Uses the full inverse transform, position included, unlike ToWorld. Only x is kept, because the
// height of a target comes from a band.
float MainLayer::LayerX(glm::vec2 world) const {
    return GetObject().WorldToLocal(world).x;
}

// The layer's origin is the middle of the screen. With a design height of 1920 and a scaled panel
// height of 200, y is 960 - 100 = 860. Without a panel the height is 0 and the target lies on the
// top edge.
glm::vec2 MainLayer::TopBand(float x) const {
    const float h = _topUI ? _topUI->Height() * _topUI->ScaleY() : 0.0f;
    return {x, VTDeviceUtil::DesignWinHeight / 2.0f - h / 2.0f};
}

// The mirror image of TopBand: the same numbers give 100 - 960 = -860.
glm::vec2 MainLayer::BottomBand(float x) const {
    const float h = _bottomUI ? _bottomUI->Height() * _bottomUI->ScaleY() : 0.0f;
    return {x, h / 2.0f - VTDeviceUtil::DesignWinHeight / 2.0f};
}

// Takes only x from the icon and y from the band, so the target height does not depend on where
// the panel stands at that moment. A scene without the panel falls back to the play button, as do
// the life, star and tulip targets.
glm::vec2 MainLayer::CollectCoinPosition() const {
    if (!_coinPanel) {
        return CollectBoosterPosition();
    }
    return ToWorld(TopBand(LayerX(_coinPanel->GetIconPosition())));
}

glm::vec2 MainLayer::CollectLifePosition() const {
    if (!_lifePanel) {
        return CollectBoosterPosition();
    }
    return ToWorld(TopBand(LayerX(_lifePanel->GetIconPosition())));
}

glm::vec2 MainLayer::CollectStarPosition() const {
    if (!_starPanel) {
        return CollectBoosterPosition();
    }
    return ToWorld(TopBand(LayerX(_starPanel->GetIconPosition())));
}

glm::vec2 MainLayer::CollectTulipPosition() const {
    if (!_tulipPanel) {
        return CollectBoosterPosition();
    }
    return ToWorld(TopBand(LayerX(_tulipPanel->GetIconPosition())));
}

// Takes the first play button that exists, in this order, and tests the handle, not whether the
// button is shown. The casts give the branches one common pointer type. With no play button the
// target is the origin.
glm::vec2 MainLayer::CollectBoosterPosition() const {
    const VTButton* play = _mainPlayButton     ? static_cast<const VTButton*>(_mainPlayButton.Get())
                           : _tcPlayButton     ? static_cast<const VTButton*>(_tcPlayButton.Get())
                           : _tcMainPlayButton ? _tcMainPlayButton.Get()
                           : _mcPlayButton     ? static_cast<const VTButton*>(_mcPlayButton.Get())
                                               : nullptr;
    if (!play) {
        return {0.0f, 0.0f};
    }
    return ToWorld(BottomBand(LayerX(play->GetObject().WorldPosition())));
}

// Keeps the x of the given point and replaces its y with that of the top band.
glm::vec2 MainLayer::RCBoxPosition(glm::vec2 world) const {
    return ToWorld(TopBand(LayerX(world)));
}

// This accessor and those below give null when the scene lacks the widget or it has been
// destroyed, so callers must test the result.
BaseUIPanel* MainLayer::TopUI() const {
    return _topUI.Get();
}
BaseUIPanel* MainLayer::BottomUI() const {
    return _bottomUI.Get();
}
BaseUIPanel* MainLayer::LeftUI() const {
    return _leftUI.Get();
}
BaseUIPanel* MainLayer::RightUI() const {
    return _rightUI.Get();
}
lb::CoinPanel* MainLayer::CoinPanel() const {
    return _coinPanel.Get();
}
lb::LifePanel* MainLayer::LifePanel() const {
    return _lifePanel.Get();
}
lb::StarPanel* MainLayer::StarPanel() const {
    return _starPanel.Get();
}
BasePanel* MainLayer::TulipPanel() const {
    return _tulipPanel.Get();
}
lb::SettingButton* MainLayer::SettingsButton() const {
    return _settingsButton.Get();
}
VTButton* MainLayer::DesignButton() const {
    return _designButton.Get();
}
VTButton* MainLayer::ChooseRoomButton() const {
    return _chooseRoomButton.Get();
}
VTButton* MainLayer::BrokenRoomButton() const {
    return _brokenRoomButton.Get();
}
VTButton* MainLayer::BrokenExitButton() const {
    return _exitBrokenButton.Get();
}
VTButton* MainLayer::PromoteButton() const {
    return _promoteButton.Get();
}
// Do not hold on to this pointer: UpdateMainPlayButton destroys the button and builds another
// while levels remain.
PlayButtonMain* MainLayer::MainPlayButton() const {
    return _mainPlayButton.Get();
}
VTButton* MainLayer::TCMainPlayButton() const {
    return _tcMainPlayButton.Get();
}
VTButton* MainLayer::MergeButton() const {
    return _mergeButton.Get();
}
VTButton* MainLayer::TreasureButton() const {
    return _treasureButton.Get();
}
PlayButtonBase* MainLayer::TCPlayButton() const {
    return _tcPlayButton.Get();
}
TimePanel* MainLayer::ChallengeTimePanel() const {
    return _challengeTimePanel.Get();
}
PlayButtonBase* MainLayer::MCPlayButton() const {
    return _mcPlayButton.Get();
}
// Within the class this name, like VideoSpinButton and MessageButton below, hides the button class
// of the same name. The builders above are free functions and can use the classes directly.
MainButtonBase* MainLayer::DailyBonusButton() const {
    return _dailyBonusButton.Get();
}
MainButtonBase* MainLayer::VideoSpinButton() const {
    return _videoSpinButton.Get();
}
MainButtonBase* MainLayer::MessageButton() const {
    return _messageButton.Get();
}

namespace {
// Defining this constant registers the component under its name. Create depends on the template
// carrying it, since it looks for a MainLayer on the built object.
const ComponentRegistrar<MainLayer> kMainLayer("MainLayer");
}  // namespace

}  // namespace lb
