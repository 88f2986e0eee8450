/*
 * Fills the broken rooms' chooser with cards and takes the player into the room picked.
 * InitContent runs ReloadRooms, which reuses or clones a card per room ID of building 1, then
 * moves to the newly opened or current room. A card works out its lock state from the tasks of the
 * room before it and the player's level, and keeps both results. A tap on an open card ends in
 * OnBrokenRoomPanelClicked, which saves the choice before raising the enter event. A tap on a
 * locked button comes back through OnClickOnLockedButton, where the kept results decide the hint.
 */
#include "rooms/broken/ChooseBrokenRoomAlert.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/config/DataConfig.h"
#include "data/user/UserData.h"
#include "engine/template/ComponentRegistry.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTDeviceUtil.h"
#include "puzzle/level/guide/GuideLayer.h"
#include "puzzle/level/guide/GuideWidgets.h"
#include "rooms/alerts/LockedRoomHintTip.h"
#include "rooms/alerts/RoomAlerts.h"
#include "rooms/model/StoryCfg.h"
#include "rooms/model/StoryData.h"
#include "rooms/view/ViewParts.h"

namespace lb {
namespace {

// Lift of the arrow as a share of the play button's height: a button 90 high puts the arrow 120
// above the button's position.
constexpr float kArrowLiftRatio = 4.0f / 3.0f;

std::shared_ptr<UserData> User() {
    return DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
}

std::shared_ptr<StoryData> Story() {
    auto user = User();
    return user ? user->StoryData() : nullptr;
}

// The building ID is fixed at 1, and OnBrokenRoomPanelClicked compares against the same number.
// The result is null without a story, so callers test it.
std::shared_ptr<BuildingData> BrokenBuilding() {
    auto story = Story();
    return story ? story->GetStoryBuilding(StoryBuildingType::Broken)->GetBuildingData(1) : nullptr;
}

void Show(Object* part, bool shown) {
    if (part != nullptr) {
        part->SetActive(shown);
    }
}

}  // namespace

void BrokenRoomPanel::Init(std::shared_ptr<RoomData> roomData) {
    RoomPanel::Init(std::move(roomData));
}

void BrokenRoomPanel::Reload(std::shared_ptr<RoomData> roomData) {
    RoomPanel::Reload(std::move(roomData));
    // These two are new in this class rather than overrides, so the base reload does not reach
    // them and they have to follow it here.
    ReloadButtonText();
    ReloadArrow();
}

void BrokenRoomPanel::ReloadTitle() {
    if (auto title = ChildHandle<VTLocalizedText>(GetObject(), "NameBg/Name"); title && GetRoomData()) {
        title->SetLocalized(fmt::format("SecretChapter_{}", GetRoomData()->RoomID()), LocalizedFileTag::Room);
    }
}

void BrokenRoomPanel::ReloadButtonText() {
    auto help = ChildHandle<VTLocalizedText>(GetObject(), "PlayButton/ButtonTitle");
    if (help && GetRoomData()) {
        help->SetLocalized(GetRoomData()->CheckCompletedAllTasks() ? "Common.View" : "Common.Help",
                           LocalizedFileTag::Common);
    }
}

// Shows the arrow on the card whose room is the new one and hides it on other cards. With no
// arrow, room or story it returns early and leaves the arrow as it was.
void BrokenRoomPanel::ReloadArrow() {
    Object* arrowObject = GetObject().Find("GuideArrow");
    auto* arrow = arrowObject != nullptr ? arrowObject->Get<GuideArrow>() : nullptr;
    auto story = Story();
    if (arrow == nullptr || !GetRoomData() || !story) {
        return;
    }
    if (GetRoomData()->RoomID() == story->BrokenGuideData().NewRoomID()) {
        arrowObject->SetActive(true);
        Object* play = GetObject().Find("PlayButton");
        // A missing play button counts as zero size at (0, 0), so the arrow is still placed. With
        // a button 90 high at (0, -200) the arrow goes to (0, -80).
        const float height = play != nullptr ? play->Size().y : 0.0f;
        const glm::vec2 at = play != nullptr ? play->LocalPosition2D() : glm::vec2(0.0f);
        arrow->ShowAction(at + glm::vec2(0.0f, height * kArrowLiftRatio), 0.0f);
    } else {
        arrowObject->SetActive(false);
    }
}

bool BrokenRoomPanel::IsArrowShown() const {
    const Object* arrow = GetObject().Find("GuideArrow");
    return arrow != nullptr && arrow->ActiveSelf();
}

// Gives the card its open look when the room is unlocked or both conditions hold, and its closed
// look otherwise. The values behind HasFinishedPrev, HasFinishedLevel and UnlockLevel are
// refreshed on the way, except for an unlocked room, which returns before them and keeps the old
// ones.
void BrokenRoomPanel::ReloadLockedStatus() {
    const auto& room = GetRoomData();
    Object& root = GetObject();
    Object* lock = root.Find("Locked");
    Object* lockBg = root.Find("LockedBg");
    Object* play = root.Find("PlayButton");
    Object* locked = root.Find("LockedButton");
    auto story = Story();
    const int newRoom = story ? story->BrokenGuideData().NewRoomID() : 0;
    auto openable = [&] {
        Show(lock, false);
        Show(locked, false);
        Show(play, true);
        // The veil marks the room just opened.
        Show(lockBg, room && room->RoomID() == newRoom);
    };
    if (!room) {
        return;
    }
    if (room->IsUnlock()) {
        openable();
        return;
    }
    // Room 1 has no room before it, so that condition counts as met.
    _hasFinishedPrev = room->RoomID() <= 1;
    if (!_hasFinishedPrev) {
        auto building = BrokenBuilding();
        auto previous = building ? building->GetRoomData(room->RoomID() - 1) : nullptr;
        // A building or previous room that can't be found counts as unfinished, which keeps the
        // card closed.
        _hasFinishedPrev = previous && previous->CheckCompletedAllTasks();
        if (!_hasFinishedPrev) {
            Show(lock, true);
        }
    }
    auto user = User();
    _unlockLevel =
        DataConfig::Instance() != nullptr ? DataConfig::Instance()->GetBrokenRoomUnlockLevel(room->RoomID()) : 0;
    // The comparison is strict because the current level is not finished yet: with an unlock level
    // of 20, a player on level 20 still waits and one on level 21 passes.
    _hasFinishedLevel = user && _unlockLevel < user->CurrentLevelID();
    if (auto caption = ChildHandle<VTLocalizedText>(root, "LockedButton/ButtonTitle")) {
        // Once the level is reached a number would tell the player nothing, so the button just
        // says locked; before that it names the level to reach.
        if (_hasFinishedLevel) {
            caption->SetLocalized("Common.Locked", LocalizedFileTag::Common);
        } else {
            caption->SetLocalizedFormat("Common.Level", LocalizedFileTag::Common, _unlockLevel);
        }
    }
    if (_hasFinishedLevel) {
        Show(lock, false);
    }
    if (!_hasFinishedPrev || !_hasFinishedLevel) {
        Show(locked, true);
        Show(play, false);
        Show(lockBg, true);
        return;
    }
    openable();
}

void BrokenRoomPanel::OnLockedButtonClicked() {
    OnClickOnLockedButton.Raise(this);
}

ChooseBrokenRoomAlert* ChooseBrokenRoomAlert::Create() {
    return BuildAlert<ChooseBrokenRoomAlert>(kBrokenAddress,
                                             {"ui/Kit.png", kAtlas, kRoomAlertsAtlas, GuideLayer::kAtlas},
                                             [](ChooseBrokenRoomAlert& alert) { alert.Init(); });
}

void ChooseBrokenRoomAlert::LoadResources() {
    ChooseRoomAlert::LoadResources();
    LoadSpriteAtlas(GuideLayer::kAtlas);
}

void ChooseBrokenRoomAlert::InitContent() {
    ReloadRooms(1);
    auto story = Story();
    const int newRoom = story ? story->BrokenGuideData().NewRoomID() : 0;
    // The new room wins over the current one, and without a story room 1 is used. Room IDs are
    // taken to run from 1 in page order, so room 3 opens on page 2.
    ShowPage((newRoom != 0 ? newRoom : story ? story->BrokenRoomID() : 1) - 1);
}

// The building ID passed in is ignored, since BrokenBuilding decides which rooms are listed. It
// can be called again: existing cards are refilled in order before new ones are cloned.
void ChooseBrokenRoomAlert::ReloadRooms(int) {
    if (!_roomsContent || !_roomPanelPrefab) {
        return;
    }
    std::vector<BrokenRoomPanel*> cards;
    for (std::size_t i = 0; i < _roomsContent->ChildCount(); ++i) {
        Object& child = _roomsContent->Child(i);
        if (auto* card = child.Get<BrokenRoomPanel>(); card != nullptr && &child != _roomPanelPrefab.Get()) {
            // Hiding the old cards first means that those left over stay hidden when there are now
            // fewer rooms. The prefab is skipped because it is the source for clones, not a page.
            child.SetActive(false);
            cards.push_back(card);
        }
    }
    auto building = BrokenBuilding();
    // Without a building or its config the list is empty and the page count is 1. Five rooms give
    // six pages, numbered 0 to 5.
    const std::vector<int> roomIDs = building && building->BuildingCfg() ? building->RoomIDs() : std::vector<int>{};
    // The coming-soon page is always the last.
    _numberOfPage = 1 + static_cast<int>(roomIDs.size());
    LayOutPages(_numberOfPage);
    for (std::size_t i = 0; i < roomIDs.size(); ++i) {
        BrokenRoomPanel* card = i < cards.size() ? cards[i] : nullptr;
        if (card == nullptr) {
            Object& copy = ClonePanel(i);
            card = copy.Get<BrokenRoomPanel>();
            if (card == nullptr) {
                continue;
            }
            // Added just once, when the card is cloned; a reused card already has this handler.
            card->OnClickOnLockedButton.Add(this, &ChooseBrokenRoomAlert::OnLockedButtonClicked);
        }
        card->Init(building->GetRoomData(roomIDs[i]));
        card->SetOriginalScale(_roomPanelScale);
        // Removing before adding keeps a reused card from calling the handler twice for one tap.
        card->OnClickRoomPanel.Remove(this, &ChooseBrokenRoomAlert::OnBrokenRoomPanelClicked);
        card->OnClickRoomPanel.Add(this, &ChooseBrokenRoomAlert::OnBrokenRoomPanelClicked);
        Object& o = card->GetObject();
        o.SetAnchoredPosition({PositionXForPage(static_cast<int>(i)), o.AnchoredPosition().y});
        o.SetActive(true);
    }
    if (RoomComingSoonPanel* soon = _roomComingSoonPanel.Get(); soon && building) {
        soon->Init();
        soon->SetOriginalScale(_roomPanelScale);
        Object& o = soon->GetObject();
        o.SetActive(true);
        // Clones may have been added to the content since the last reload, so the panel is moved
        // back to the last index.
        o.SetSiblingIndex(static_cast<int>(_roomsContent->ChildCount()) - 1);
        o.SetAnchoredPosition({PositionXForPage(_numberOfPage - 1), o.AnchoredPosition().y});
    }
    ReloadPageIndexs(_numberOfPage);
    // A reload ends on the first page, so a caller that wants another page must call ShowPage
    // afterwards, as InitContent does.
    ShowPage(0);
}

void ChooseBrokenRoomAlert::ShowPage(int page) {
    // Clamps to the existing pages: of six pages, 9 becomes 5 and -1 becomes 0. The outer max also
    // gives 0 when the page count is still 0.
    page = std::max(0, std::min(page, _numberOfPage - 1));
    SelectPage(page);
    if (_roomsContent) {
        _roomsContent->SetAnchoredPosition({ContentOffsetForPage(page), _roomsContent->AnchoredPosition().y});
    }
}

void ChooseBrokenRoomAlert::OnBrokenRoomPanelClicked(std::shared_ptr<RoomData> roomData) {
    auto story = Story();
    if (!roomData || !IsEnabled()) {
        return;
    }
    // Tested before the lock check: the player is already in this room, so closing the chooser is
    // enough and nothing is saved.
    if (story && roomData->BuildingID() == 1 && roomData->RoomID() == story->BrokenRoomID()) {
        Dismiss();
        return;
    }
    if (!roomData->IsUnlock()) {
        return;  // the locked button of its card gives the hint
    }
    if (!HasEnterRoomEvent() || !story) {
        Dismiss();
        return;
    }
    // The choice is stored and saved before the event is raised, so whoever handles the event
    // finds the new room as the current one.
    story->SetCurrentRoom(roomData->BuildingType(), roomData->BuildingID(), roomData->RoomID());
    DataManager::SaveStoryData();
    // From here the IsEnabled test at the top turns away a second tap.
    SetEnabled(false);
    DisableKeyboard();
    UnloadResources();
    InvokeEnterRoomEvenet();
}

// Null until a tap on a locked button has created the hint.
LockedRoomHintTip* ChooseBrokenRoomAlert::LockedHint() const {
    return _brokenHint.Get();
}

void ChooseBrokenRoomAlert::OnLockedButtonClicked(BrokenRoomPanel* card) {
    if (card == nullptr || Container() == nullptr) {
        return;
    }
    LockedRoomHintTip* tip = _brokenHint.Get();
    if (tip == nullptr) {
        // Created on first use and kept in _brokenHint, so later taps on any card share one hint.
        tip = LockedRoomHintTip::Create(&Container()->GetObject());
        if (tip == nullptr) {
            return;
        }
        tip->GetObject().SetLocalPosition2D({0.0f, LockedRoomHintTip::kHostY});
        _brokenHint = Handle<LockedRoomHintTip>(tip);
    }
    // A tap during the animation is dropped, so the text does not change while it is being shown.
    if (tip->IsPlayingAnimation()) {
        return;
    }
    // The level is tested first, so a card that fails both conditions names the level. The room
    // before it is given as the reason only once the level is reached.
    if (card->HasFinishedLevel()) {
        if (card->HasFinishedPrev()) {
            return;
        }
        tip->SetLocalizationKey("SecretChapterSelect.tip_1");
    } else if (VTLocalizedText* text = tip->Text()) {
        text->SetLocalizedFormat("SecretChapterSelect.tip_2", LocalizedFileTag::Game, card->UnlockLevel());
    }
    tip->GetObject().SetActive(true);
    tip->ShowAction();
}

namespace {

// The template refers to these operations by their string names, so a name changed here must
// change there too.
const ComponentRegistrar<BrokenRoomPanel> kBrokenRoomPanel("BrokenRoomPanel", [](ComponentFields<BrokenRoomPanel>& f) {
    f.Operation("OnRoomPanelClicked", &BrokenRoomPanel::OnRoomPanelClicked)
        .Operation("OnLockedButtonClicked", &BrokenRoomPanel::OnLockedButtonClicked);
});
const ComponentRegistrar<ChooseBrokenRoomAlert> kChooseBrokenRoomAlert(
    "ChooseBrokenRoomAlert", [](ComponentFields<ChooseBrokenRoomAlert>& f) {
        f.Operation("CloseButtonAction", &ChooseBrokenRoomAlert::CloseButtonAction);
    });

}  // namespace
}  // namespace lb
