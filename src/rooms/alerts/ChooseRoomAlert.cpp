/*
 * Runs a full-screen chooser in which chapter tabs on the left swap a horizontal strip of room
 * pages, with one dot per page below. Create builds the alert from its template, and Init binds
 * the nodes, fits the layout to the device, then fills the tabs and pages from the user's story
 * data. A tab click fades the pages out and refills them on a timer; a page click comes back
 * through the card's event and closes the alert, shows a hint or enters the room. Scrolling rests
 * on the page count, page width and left offset, so LayOutPages has to run before a page is placed
 * or scrolled to. Cards start and end their own animations, and stay unclickable until their show
 * animation is over.
 */
#include "rooms/alerts/ChooseRoomAlert.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/input/Pointer.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/ui/AlertPieces.h"
#include "framework/ui/BaseUIPanel.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTDeviceUtil.h"
#include "rooms/alerts/LockedRoomHintTip.h"
#include "rooms/alerts/RoomAlerts.h"
#include "rooms/model/RoomData.h"
#include "rooms/model/StoryData.h"
#include "rooms/view/ViewParts.h"

namespace lb {
namespace {

constexpr const char* kKitAtlas = "ui/Kit.png";
constexpr const char* kDotUnselected = "ChooseRoomAlert-PageIndex-unselected";
constexpr const char* kDotSelected = "ChooseRoomAlert-PageIndex-selected";
constexpr const char* kTabOn = "ChooseRoomAlert-Tab-On";
constexpr const char* kTabOff = "ChooseRoomAlert-Tab-Off";
constexpr float kDotSize = 34.0f;
constexpr float kTitleFadeIn = 0.15f;
constexpr float kGrowSeconds = 0.2f;
constexpr float kOpacitySeconds = 0.15f;
constexpr float kBuildingsHeight = 1080.0f;
// A locked room's hint is painted over the lower part of the room's picture, clear of the chapter's title and the
// room's name above it and of "Locked" below it.
constexpr float kLockedTipY = -170.0f;

// Rounds to two decimals, so 1.3333 becomes 133.33, then 133, then 1.33. In the default rounding
// mode exact halves go to the even neighbour: 0.125 gives 0.12.
float RoundTo2(float value) {
    return std::nearbyint(value * 100.0f) / 100.0f;
}

// Takes a snapshot in sibling order, so callers can clone or reorder children while they loop. The
// pointers own nothing and hold only as long as the children live.
std::vector<Object*> ChildrenOf(const Object& parent) {
    std::vector<Object*> out;
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        out.push_back(&parent.Child(i));
    }
    return out;
}

// Null when no user is loaded; callers fall back to their own defaults.
std::shared_ptr<StoryData> Story() {
    auto user = DataManager::CurrentUser();
    return user ? user->StoryData() : nullptr;
}

// Null as soon as a link is missing: no user, no story, no main line, or no chapter under this id.
// Callers read null as "not unlocked" or "no rooms".
std::shared_ptr<BuildingData> MainBuilding(int buildingID) {
    auto story = Story();
    auto line = story ? story->GetStoryBuilding(StoryBuildingType::Main) : nullptr;
    return line ? line->GetBuildingData(buildingID) : nullptr;
}

void SetShown(const Handle<Object>& part, bool shown) {
    if (part) {
        part->SetActive(shown);
    }
}

// Fades the title's effect opacity on its own track, next to the OpacityGroup fade that the panel
// runs for the whole card. The start value is set at once, before the delay, so the effect does
// not show at its old strength while the card waits.
void FadeTitleEffect(const Tracked* owner, const Handle<VTLocalizedText>& title, float from, float to, float delay,
                     float seconds) {
    if (!title) {
        return;
    }
    title->SetEffectOpacity(from);
    // The tween keeps its own copy of the handle and tests it on every step, because the title can
    // be destroyed before the fade ends.
    Handle<VTLocalizedText> text = title;
    Sequence(owner)
        .AppendInterval(delay)
        .Append(FloatTo(
                    owner, [text] { return text ? text->EffectOpacity() : 0.0f; },
                    [text](const float& v) {
                        if (text) {
                            text->SetEffectOpacity(v);
                        }
                    },
                    to, seconds)
                    .Ease(Ease::Linear))
        .RealTime();
}

}  // namespace

// The scale set here is the resting size that the show and dismiss animations multiply, so it has
// to be set before either runs. A card resting at 1.25 grows to 1.25 times kOvershoot, then
// settles at 1.25.
void RoomPanelBase::SetOriginalScale(float scale) {
    _originalScale = scale;
    SetScale(scale);
}

// Puts the panel in its hidden state at once, waits for the delay, grows past the resting size
// while fading in, then shrinks back to it. Existing tweens on the object are killed first so that
// they cannot overwrite these start values.
void RoomPanelBase::RunShowAction(float delay) {
    Handle<Object> self(&GetObject());
    KillTweens(self.Get());
    SetScale(_originalScale * kHiddenScale);
    GetObject().GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
    // Buttons stay off until the last step of the sequence, so a card cannot be clicked while it
    // is still growing.
    SetEnabled(false);
    Sequence(this)
        .AppendInterval(delay)
        .Append(ScaleTo(self, _originalScale * kOvershoot, kGrowSeconds).Ease(Ease::OutSine))
        .Join(FadeTo(self, 1.0f, kOpacitySeconds).Ease(Ease::Linear))
        .Append(ScaleTo(self, _originalScale, kGrowSeconds).Ease(Ease::InSine))
        .Then([this] { SetEnabled(true); })
        .RealTime();
}

// Starts from whatever scale and opacity the panel has now, so it can cut into a show animation
// without a jump. The panel ends transparent but still active, with its buttons off; RunShowAction
// is what turns them on again.
void RoomPanelBase::RunDismissAction(float delay) {
    Handle<Object> self(&GetObject());
    KillTweens(self.Get());
    SetEnabled(false);
    Sequence(this)
        .AppendInterval(delay)
        .Append(ScaleTo(self, _originalScale * kHiddenScale, kGrowSeconds).Ease(Ease::InSine))
        .Join(FadeTo(self, 0.0f, kGrowSeconds).Ease(Ease::Linear))
        .RealTime();
}

// Also called on cards that are reused for another chapter; looking the parts up again is
// harmless, and Reload then replaces the picture, title and lock state.
void RoomPanel::Init(std::shared_ptr<RoomData> roomData) {
    Object& root = GetObject();
    _title = ChildHandle<VTLocalizedText>(root, "NameBg/Name");
    _roomIcon = Handle<Object>(root.Find("RoomIcon"));
    _lockedBg = Handle<Object>(root.Find("LockedBg"));
    _locked = Handle<Object>(root.Find("Locked"));
    _playButton = ChildHandle<VTButton>(root, "PlayButton");
    _lockedButton = ChildHandle<VTButton>(root, "LockedButton");
    Reload(std::move(roomData));
}

void RoomPanel::Reload(std::shared_ptr<RoomData> roomData) {
    _roomData = std::move(roomData);
    LoadRoomPicture(_roomIcon.Get(), _roomData, false, true);
    ReloadTitle();
    ReloadLockedStatus();
}

void RoomPanel::ReloadTitle() {
    if (_title && _roomData) {
        const RoomKey& key = _roomData->Key();
        // The key is built from type, chapter and room, so type 1, chapter 2, room 3 reads
        // "Room_1_2_3". Without room data the label keeps the text it had.
        _title->SetLocalizedKey("Room_" + std::to_string(static_cast<int>(key.Type)) + "_" +
                                std::to_string(key.BuildingID) + "_" + std::to_string(key.RoomID));
    }
}

// A card without room data counts as locked, so it never offers the play button.
bool RoomPanel::IsLocked() const {
    return !_roomData || !_roomData->IsUnlock();
}

// Exactly one of the two buttons is active at a time, following the same flag as the lock artwork.
void RoomPanel::ReloadLockedStatus() {
    const bool locked = IsLocked();
    SetShown(_lockedBg, locked);
    SetShown(_locked, locked);
    if (_lockedButton) {
        _lockedButton->SetActive(locked);
    }
    if (_playButton) {
        _playButton->SetActive(!locked);
    }
}

void RoomPanel::SetEnabled(bool enabled) {
    if (_playButton) {
        _playButton->SetInteractable(enabled);
    }
    if (_lockedButton) {
        _lockedButton->SetInteractable(enabled);
    }
}

// The base call handles scale and opacity; the title effect is faded separately with the same
// delay so that both start together.
void RoomPanel::RunShowAction(float delay) {
    RoomPanelBase::RunShowAction(delay);
    FadeTitleEffect(this, _title, 0.0f, 1.0f, delay, kTitleFadeIn);
}

void RoomPanel::RunDismissAction(float delay) {
    RoomPanelBase::RunDismissAction(delay);
    if (_title) {
        // Fades from the current effect opacity rather than from 1, so a dismissal during the show
        // animation does not flash the title.
        FadeTitleEffect(this, _title, _title->EffectOpacity(), 0.0f, delay, kGrowSeconds);
    }
}

// Passes the room on without judging it. The alert decides what a click on a locked, current or
// new room does, and it ignores a null room.
void RoomPanel::OnRoomPanelClicked() {
    if (!OnClickRoomPanel.IsEmpty()) {
        OnClickRoomPanel.Raise(_roomData);
    }
}

void RoomComingSoonPanel::Init() {
    _title = ChildHandle<VTLocalizedText>(GetObject(), "ComingSoon/Title");
}

void RoomComingSoonPanel::RunShowAction(float delay) {
    RoomPanelBase::RunShowAction(delay);
    FadeTitleEffect(this, _title, 0.0f, 1.0f, delay, kTitleFadeIn);
}

void RoomComingSoonPanel::RunDismissAction(float delay) {
    RoomPanelBase::RunDismissAction(delay);
    if (_title) {
        FadeTitleEffect(this, _title, _title->EffectOpacity(), 0.0f, delay, kGrowSeconds);
    }
}

void BuildingPanel::Init(int buildingID, bool isUnlock) {
    Reload(buildingID, isUnlock);
}

void BuildingPanel::Reload(int buildingID, bool isUnlock) {
    _buildingID = buildingID;
    Object& root = GetObject();
    auto title = ChildHandle<VTLocalizedText>(root, "Title");
    auto icon = ChildHandle<VTImage>(root, "Icon");
    Object* locked = root.Find("Locked");
    // Ids below kComingSoonID are chapters with their own icon, numbered title and lock mark. From
    // that id on, the tab is a placeholder that never shows a lock, whatever isUnlock says.
    if (buildingID < kComingSoonID) {
        SetPlateSprite(icon.Get(), "ChooseRoomAlert-BuildingIcon-" + std::to_string(buildingID));
        if (title) {
            title->SetLocalizedFormat("Chapter.title", LocalizedFileTag::Game, buildingID);
        }
        if (locked != nullptr) {
            locked->SetActive(!isUnlock);
        }
        return;
    }
    SetPlateSprite(icon.Get(), "ChooseRoomAlert-BuildingIcon-ComingSoon");
    if (title) {
        title->SetLocalized("Common.ComingSoon1", LocalizedFileTag::Common);
    }
    if (locked != nullptr) {
        locked->SetActive(false);
    }
}

void BuildingPanel::SetSelectedTab(bool selected) {
    _selectedTab = selected;
    SetPlateSprite(ChildHandle<VTImage>(GetObject(), "Bg").Get(), selected ? kTabOn : kTabOff);
}

void BuildingPanel::ButtonAction() {
    OnClickBuildingPanel.Raise(_buildingID);
}

// Init runs as the callback of BuildAlert, when the template's nodes exist for it to look up.
ChooseRoomAlert* ChooseRoomAlert::Create() {
    return BuildAlert<ChooseRoomAlert>(kAddress, {kKitAtlas, kAtlas, kRoomAlertsAtlas},
                                       [](ChooseRoomAlert& alert) { alert.Init(); });
}

// Loads the same three atlases that Create names; an atlas added to one list belongs in the other
// too.
void ChooseRoomAlert::LoadResources() {
    LoadSpriteAtlas(kKitAtlas);
    LoadSpriteAtlas(kAtlas);
    LoadSpriteAtlas(kRoomAlertsAtlas);
}

void ChooseRoomAlert::Init() {
    VTAlertBase::Init();
    Object& root = GetObject();
    _alertBg = Handle<Object>(root.Find("Container/Bg"));
    _topUIPanel = ChildHandle<BaseUIPanel>(root, "Container/TopUI");
    _leftUIPanel = ChildHandle<BaseUIPanel>(root, "Container/LeftUI");
    _bottomUIPanel = ChildHandle<BaseUIPanel>(root, "Container/BottomUI");
    for (const auto& bar : {_topUIPanel, _leftUIPanel, _bottomUIPanel}) {
        if (bar) {
            bar->Init();
        }
    }
    _roomScrollView = ChildHandle<ScrollView>(root, "Container/Rooms");
    _roomsContent = Handle<Object>(root.Find("Container/Rooms/Content"));
    _roomPanelPrefab = Handle<Object>(root.Find("Container/Rooms/Content/RoomPanel"));
    _roomComingSoonPanel = ChildHandle<RoomComingSoonPanel>(root, "Container/Rooms/Content/ComingSoonPanel");
    _buildingLayoutGroup = Handle<Object>(root.Find("Container/LeftUI/Buildings"));
    _buildingPanelPrefab = Handle<Object>(root.Find("Container/LeftUI/Buildings/BuildingPanel"));
    _pageIndexLayoutGroup = Handle<Object>(root.Find("Container/BottomUI/PageIndex"));
    _buildingTitle = ChildHandle<VTLocalizedText>(root, "Container/TopUI/Title");
    // The two prefabs are live children of the containers they are cloned into, so they are hidden
    // here. Clones start hidden for the same reason and have to be activated.
    if (_roomPanelPrefab) {
        _roomPanelPrefab->SetActive(false);
    }
    if (_buildingPanelPrefab) {
        _buildingPanelPrefab->SetActive(false);
    }
    if (_roomComingSoonPanel) {
        _roomComingSoonPanel->Init();
    }
    if (ScrollView* scroll = _roomScrollView.Get()) {
        scroll->SetContent(_roomsContent);
        scroll->SetVertical(false);
        // The view's own limits and glide are off because OnScrollEndDrag picks the page and
        // MoveToPage tweens the content there; a second source of movement would pull against that
        // tween.
        scroll->SetMovementType(MovementType::Unrestricted);
        scroll->SetInertia(false);
        scroll->OnBeginDragged.Add(this, &ChooseRoomAlert::OnScrollBeginDrag);
        scroll->OnEndDragged.Add(this, &ChooseRoomAlert::OnScrollEndDrag);
    }
    // Has to come before the offset below and before InitContent, since both use the scales and
    // page width it sets.
    FitResolution();
    if (_roomScrollView) {
        Object& view = _roomScrollView->GetObject();
        // Moves the left edge of the page strip clear of the scaled left bar and the device's safe
        // edge. LayOutPages subtracts the same two amounts to keep pages centred on the screen, so
        // the two places must change together.
        view.SetOffsetMin({_UIScale * RoomScrollOffsetMin + VTDeviceUtil::GetSafeHorizontalEdge(), view.OffsetMin().y});
    }
    InitContent();
}

// Devices that are not pads leave here and keep the default scales and width. On a pad the bars
// take a fixed scale, while the pages follow the ratio of the fitted width to the design width.
void ChooseRoomAlert::FitResolution() {
    if (!VTDeviceUtil::IsPadResolution()) {
        return;
    }
    _UIScale = AlertContainerScaleForPad;
    for (const auto& bar : {_topUIPanel, _leftUIPanel, _bottomUIPanel}) {
        if (bar) {
            bar->SetUIPanelScale(_UIScale);
        }
    }
    _roomPanelScale = RoundTo2(VTDeviceUtil::GetFitWinWidth() / VTDeviceUtil::DesignWinWidth);
    _roomPanelWidth = kRoomPanelWidth * _roomPanelScale;
    if (_buildingLayoutGroup) {
        // The list sits inside the left bar, which takes _UIScale itself, so its height is divided
        // by that scale to look the same. At a scale of 0.8 it is set to 1350, which shows as
        // 1080.
        _buildingLayoutGroup->SetSizeDelta({_buildingLayoutGroup->SizeDelta().x, kBuildingsHeight / _UIScale});
    }
}

void ChooseRoomAlert::InitContent() {
    auto story = Story();
    ReloadBuildings();
    ReloadRooms(story ? story->MainBuildingID() : 1);
    // Room ids count from 1 and pages from 0, so room 3 opens page 2. This comes after
    // ReloadRooms, which sets the page count and offsets that the scroll needs and resets the
    // strip to page 0.
    ScrollToPage(story ? story->MainRoomID() - 1 : 0, false);
}

// Clones a tab for each id from 1 up to and including the coming-soon id. Nothing is cleared
// first, so a second call would add a second set of tabs.
void ChooseRoomAlert::ReloadBuildings() {
    if (!_buildingPanelPrefab || !_buildingLayoutGroup) {
        return;
    }
    auto story = Story();
    // Without a story this is 0, which matches no tab because ids start at 1.
    const int current = story ? story->MainBuildingID() : 0;
    for (int id = 1; id <= BuildingPanel::kComingSoonID; ++id) {
        auto building = MainBuilding(id);
        Object& copy = _buildingPanelPrefab->Clone(_buildingLayoutGroup.Get());
        copy.SetName("BuildingPanel_" + std::to_string(id));
        copy.SetActive(true);
        auto* tab = copy.Get<BuildingPanel>();
        if (tab == nullptr) {
            continue;
        }
        tab->Init(id, building && building->IsUnlock());
        tab->OnClickBuildingPanel.Add(this, &ChooseRoomAlert::OnClickBuildingPanel);
        tab->SetSelectedTab(building && id == current);
    }
    if (auto* layout = _buildingLayoutGroup->Get<LayoutGroup>()) {
        layout->Rebuild();
    }
}

// Refills the strip for one chapter, reusing existing cards. Going from five rooms to three leaves
// two cards hidden; going on to seven uses all five again and clones two more.
void ChooseRoomAlert::ReloadRooms(int buildingID) {
    if (!_roomsContent || !_roomPanelPrefab) {
        return;
    }
    std::vector<RoomPanel*> cards;
    for (Object* child : ChildrenOf(*_roomsContent)) {
        // The prefab carries a RoomPanel as well and has to be left out, or it would be used as a
        // card and later clones would copy its changed state.
        if (auto* card = child->Get<RoomPanel>(); card != nullptr && child != _roomPanelPrefab.Get()) {
            child->SetActive(false);
            cards.push_back(card);
        }
    }
    auto building = MainBuilding(buildingID);
    const std::vector<int> roomIDs = building && building->BuildingCfg() ? building->RoomIDs() : std::vector<int>{};
    // A chapter the story does not hold yet shows the coming-soon page, like the page after the last chapter.
    _comingSoonOnly = roomIDs.empty();
    // The last chapter gets the coming-soon page after its rooms: with four rooms it has five
    // pages, and coming soon is page 4. A chapter without rooms has that page alone.
    const bool comingSoon = buildingID >= kLastBuildingID || _comingSoonOnly;
    _numberOfPage = static_cast<int>(roomIDs.size()) + (comingSoon ? 1 : 0);
    LayOutPages(_numberOfPage);
    for (std::size_t i = 0; i < roomIDs.size(); ++i) {
        RoomPanel* card = i < cards.size() ? cards[i] : nullptr;
        if (card == nullptr) {
            Object& copy = ClonePanel(i);
            card = copy.Get<RoomPanel>();
            if (card == nullptr) {
                continue;
            }
        }
        card->Init(building->GetRoomData(roomIDs[i]));
        card->SetOriginalScale(_roomPanelScale);
        // A reused card is already subscribed. Removing the handler before adding it keeps one
        // click from being handled twice.
        card->OnClickRoomPanel.Remove(this, &ChooseRoomAlert::OnRoomPanelClicked);
        card->OnClickRoomPanel.Add(this, &ChooseRoomAlert::OnRoomPanelClicked);
        Object& o = card->GetObject();
        o.SetAnchoredPosition({PositionXForPage(static_cast<int>(i)), o.AnchoredPosition().y});
        o.SetActive(true);
    }
    if (RoomComingSoonPanel* soon = _roomComingSoonPanel.Get()) {
        Object& o = soon->GetObject();
        o.SetActive(comingSoon);
        if (comingSoon) {
            soon->SetOriginalScale(_roomPanelScale);
            // Clones made above were added to the same parent, so the coming-soon page is moved
            // back to the end to keep sibling order in line with page order.
            o.SetSiblingIndex(static_cast<int>(_roomsContent->ChildCount()) - 1);
            o.SetAnchoredPosition({PositionXForPage(_numberOfPage - 1), o.AnchoredPosition().y});
        }
    }
    ReloadPageIndexs(_numberOfPage);
    // Follows the rebuild of the dots, which forgets the current page. Content position 0 is the
    // offset of page 0.
    SelectPage(0);
    SetContentX(0.0f);
    if (_buildingTitle) {
        // Uses a strict comparison, unlike the page test above: the last chapter has a coming-soon
        // page but keeps its own title.
        if (buildingID > kLastBuildingID || _comingSoonOnly) {
            _buildingTitle->SetLocalized("Common.ComingSoon1", LocalizedFileTag::Common);
        } else {
            _buildingTitle->SetLocalized("Chapter_1_" + std::to_string(buildingID), LocalizedFileTag::Building);
        }
    }
    for (BuildingPanel* tab : BuildingPanels()) {
        tab->SetSelectedTab(tab->BuildingID() == buildingID);
    }
}

// Fades the old pages out, then swaps the content and shows the new pages after kChapterSwapDelay.
// Both timers count from the click, and the alert stays disabled until the second one fires.
void ChooseRoomAlert::OnClickBuildingPanel(int buildingID) {
    if (buildingID == _currentBuildingID) {
        return;
    }
    _currentBuildingID = buildingID;
    SetEnabled(false);
    DismissRoomPanels(0.0f);
    Timers().After(this, kChapterSwapDelay, [this, buildingID] {
        ReloadRooms(buildingID);
        ShowRoomPanels(0.0f);
    });
    Timers().After(this, kChapterInputBack, [this] { SetEnabled(true); });
}

void ChooseRoomAlert::OnRoomPanelClicked(std::shared_ptr<RoomData> roomData) {
    if (!roomData || !IsEnabled()) {
        return;
    }
    auto story = Story();
    // Tested before the lock: choosing the room the player is already in just closes the alert,
    // with nothing saved and no event raised.
    if (story && roomData->BuildingID() == story->MainBuildingID() && roomData->RoomID() == story->MainRoomID()) {
        Dismiss();
        return;
    }
    if (!roomData->IsUnlock()) {
        // The hint is made on the first click on a locked room and kept, so later clicks replay
        // the same one.
        if (!_lockedRoomHintTip && Container()) {
            if (LockedRoomHintTip* tip = LockedRoomHintTip::Create(&Container()->GetObject())) {
                tip->SetLocalizationKey("SceneSelect.tip_1");
                tip->GetObject().SetLocalPosition2D({0.0f, kLockedTipY});
                _lockedRoomHintTip = Handle<LockedRoomHintTip>(tip);
            }
        }
        if (_lockedRoomHintTip) {
            _lockedRoomHintTip->ShowAction();
        }
        return;
    }
    if (!HasEnterRoomEvent() || !story) {
        Dismiss();
        return;
    }
    // The new room is stored and saved before the event is raised, so listeners already find it as
    // the current room. The alert does not close itself here; it stays up with its input and
    // keyboard off.
    story->SetCurrentRoom(roomData->BuildingType(), roomData->BuildingID(), roomData->RoomID());
    DataManager::SaveStoryData();
    SetEnabled(false);
    DisableKeyboard();
    InvokeEnterRoomEvenet();
}

void ChooseRoomAlert::InvokeEnterRoomEvenet() {
    if (HasEnterRoomEvent()) {
        OnDidEnterRoom.Raise();
    }
}

// The scroll view is switched along with the alert, otherwise pages could still be dragged during
// a chapter swap.
void ChooseRoomAlert::SetEnabled(bool enabled) {
    VTAlertBase::SetEnabled(enabled);
    if (_roomScrollView) {
        _roomScrollView->SetEnabled(enabled);
    }
}

// Active cards only, which leaves out the prefab and the cards a shorter chapter does not use.
std::vector<RoomPanel*> ChooseRoomAlert::RoomPanels() const {
    std::vector<RoomPanel*> out;
    if (_roomsContent) {
        for (Object* child : ChildrenOf(*_roomsContent)) {
            if (auto* card = child->Get<RoomPanel>(); card != nullptr && child->ActiveSelf()) {
                out.push_back(card);
            }
        }
    }
    return out;
}

std::vector<BuildingPanel*> ChooseRoomAlert::BuildingPanels() const {
    std::vector<BuildingPanel*> out;
    if (_buildingLayoutGroup) {
        for (Object* child : ChildrenOf(*_buildingLayoutGroup)) {
            if (auto* tab = child->Get<BuildingPanel>(); tab != nullptr && child->ActiveSelf()) {
                out.push_back(tab);
            }
        }
    }
    return out;
}

void ChooseRoomAlert::ShowRoomPanels(float delay) {
    if (!_roomsContent) {
        return;
    }
    for (Object* child : ChildrenOf(*_roomsContent)) {
        // Looking for the base type catches both room cards and the coming-soon page; the active
        // test skips the prefab and spare cards.
        if (auto* page = child->Get<RoomPanelBase>(); page != nullptr && child->ActiveSelf()) {
            page->RunShowAction(delay);
        }
    }
}

void ChooseRoomAlert::DismissRoomPanels(float delay) {
    if (!_roomsContent) {
        return;
    }
    for (Object* child : ChildrenOf(*_roomsContent)) {
        if (auto* page = child->Get<RoomPanelBase>(); page != nullptr && child->ActiveSelf()) {
            page->RunDismissAction(delay);
        }
    }
}

void ChooseRoomAlert::ReloadPageIndexs(int count) {
    for (const auto& dot : _pageIndices) {
        if (dot) {
            dot->Destroy();
        }
    }
    _pageIndices.clear();
    // With no current page, the next SelectPage has no old dot to clear, and ScrollToPage does not
    // take its early exit for an unchanged page.
    _currentPage = -1;
    if (!_pageIndexLayoutGroup) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        VTImage& dot =
            VTImage::CreateWithAtlasName(kDotUnselected, "Dot_" + std::to_string(i + 1), _pageIndexLayoutGroup.Get());
        dot.GetObject().SetSizeDelta(glm::vec2(kDotSize));
        _pageIndices.emplace_back(&dot.GetObject());
    }
    if (auto* layout = _pageIndexLayoutGroup->Get<LayoutGroup>()) {
        layout->Rebuild();
    }
}

// Moves the highlight and records the page; a page without a dot is ignored and changes nothing.
// The old dot is cleared before the new one is set, so selecting the same page again leaves it
// lit.
void ChooseRoomAlert::SelectPage(int page) {
    if (page < 0 || _pageIndices.empty() || page >= static_cast<int>(_pageIndices.size())) {
        return;
    }
    auto set = [this](int index, const char* sprite) {
        if (index >= 0 && index < static_cast<int>(_pageIndices.size()) && _pageIndices[index]) {
            if (auto* image = _pageIndices[index]->Get<VTImage>()) {
                image->SetAtlasName(sprite);
            }
        }
    };
    set(_currentPage, kDotUnselected);
    set(page, kDotSelected);
    _currentPage = page;
}

// The caller must have checked _roomsContent. With a fitted width of 2000, a left inset of 200 and
// pages 1000 wide, the left offset is 300 and the right 500, so three pages need 3800. The centre
// of page 0 is then at 800 in the strip, which is 1000, the middle of the screen, once the inset
// is added.
void ChooseRoomAlert::LayOutPages(int pages) {
    _numberOfPage = pages;
    const float width = _roomPanelWidth;
    const float fit = VTDeviceUtil::GetFitWinWidth();
    const float edge = VTDeviceUtil::GetSafeHorizontalEdge();
    _leftOffset = fit * 0.5f - _UIScale * RoomScrollOffsetMin - edge - width * 0.5f;
    _rightOffset = fit * 0.5f - width * 0.5f;
    _scrollContentWidth = width * static_cast<float>(pages) + _rightOffset + _leftOffset;
    _roomsContent->SetSizeDelta({_scrollContentWidth, _roomsContent->SizeDelta().y});
}

Object& ChooseRoomAlert::ClonePanel(std::size_t index) {
    Object& copy = _roomPanelPrefab->Clone(_roomsContent.Get());
    copy.SetName("RoomPanel_" + std::to_string(index + 1));
    return copy;
}

// Gives the centre of a page within the content. The page is clamped to the existing ones, and to
// 0 when there are none.
float ChooseRoomAlert::PositionXForPage(int page) const {
    const int p = std::max(0, std::min(page, _numberOfPage - 1));
    return _leftOffset + (static_cast<float>(p) + 0.5f) * _roomPanelWidth;
}

// The offsets cancel out, leaving minus the page number times the width: at a width of 1000, page
// 2 puts the content at -2000.
float ChooseRoomAlert::ContentOffsetForPage(int page) const {
    return _roomPanelWidth * 0.5f + _leftOffset - PositionXForPage(page);
}

// Rounds a content position to the nearest page. At a width of 1000, -400 is page 0, -500 is
// already page 1, and -1600 gives 1100 / 1000, cut to 1, plus 1, so page 2. Positions dragged past
// either end stay on the first or last page.
int ChooseRoomAlert::PageForPositionX(float positionX) const {
    if (_numberOfPage < 1 || positionX >= 0.0f || _scrollContentWidth <= 0.0f) {
        return 0;
    }
    const float a = std::fabs(positionX);
    const float w = _roomPanelWidth;
    if (a < w / 2.0f) {
        return 0;
    }
    const int page = static_cast<int>((a - w / 2.0f) / w) + 1;
    return std::max(0, std::min(page, _numberOfPage - 1));
}

float ChooseRoomAlert::ContentX() const {
    return _roomsContent ? _roomsContent->AnchoredPosition().x : 0.0f;
}

void ChooseRoomAlert::SetContentX(float x) {
    if (_roomsContent) {
        _roomsContent->SetAnchoredPosition({x, _roomsContent->AnchoredPosition().y});
    }
}

void ChooseRoomAlert::ScrollToPage(int page, bool animated) {
    if (page == _currentPage) {
        return;
    }
    // A chapter without pages keeps page 0: the range below would be empty.
    page = std::max(0, std::min(page, _numberOfPage - 1));
    SelectPage(page);
    if (animated) {
        MoveToPage(_currentPage);
    } else {
        SetContentX(ContentOffsetForPage(_currentPage));
    }
}

// Clamps the page, so callers may pass one step beyond either end, as a flick on the last page
// does. An earlier page tween is killed first so that two never move the content at once.
void ChooseRoomAlert::MoveToPage(int page) {
    page = std::max(0, std::min(page, _numberOfPage - 1));
    SelectPage(page);
    if (!_roomsContent) {
        return;
    }
    KillTweens(_roomsContent.Get());
    Handle<Object> content = _roomsContent;
    MoveAnchoredTo(content, {ContentOffsetForPage(page), content->AnchoredPosition().y}, kPageSeconds)
        .Ease(Ease::OutExpo);
}

// Stops a page tween that is still running, so that it does not pull the content away from the
// finger.
void ChooseRoomAlert::OnScrollBeginDrag() {
    if (_roomsContent) {
        KillTweens(_roomsContent.Get());
    }
}

// Settles on the nearest page, or one further when a fast flick has already passed that page's
// resting point. At a width of 1000, letting go at -1200 while moving left goes from page 1 to 2;
// at -1800 the nearest page is 2 and not yet passed, so the flick stops there instead of skipping
// to 3.
void ChooseRoomAlert::OnScrollEndDrag() {
    const float x = ContentX();
    const int p = PageForPositionX(x);
    const float o = ContentOffsetForPage(p);
    const float v = _roomScrollView ? _roomScrollView->Velocity().x : 0.0f;
    int target = p;
    if (std::fabs(v) >= kVTScrollPageLayerBounceToNextPageSpeed && v < 0.0f && x < o) {
        target = p + 1;
    } else if (std::fabs(v) >= kVTScrollPageLayerBounceToNextPageSpeed && v > 0.0f && x > o) {
        target = p - 1;
    }
    // Comes after the velocity has been read, since stopping the view ends the movement it
    // measures.
    if (_roomScrollView) {
        _roomScrollView->StopMovement();
    }
    MoveToPage(target);
}

void ChooseRoomAlert::PlayShowAnimation(AlertAnimation) {
    if (_alertBg) {
        _alertBg->GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
        FadeTo(_alertBg, 1.0f, kFadeSeconds).Ease(Ease::Linear).RealTime();
    }
    for (const auto& bar : {_topUIPanel, _leftUIPanel, _bottomUIPanel}) {
        if (bar) {
            bar->ShowUI(true, 0.0f);
        }
    }
    ShowRoomPanels(kPanelsDelay);
    // The alert reports itself shown after a fixed time, not when the separate tweens finish, so
    // kShowSeconds has to cover the slowest of them, including the delay before the pages.
    Sequence(this).AppendInterval(kShowSeconds).Then([this] { AlertDidShow(); }).RealTime();
}

// Fades the background, hint, bars and pages side by side, and reports the dismissal after
// kShowSeconds. The hint is faded only if it exists and is active.
void ChooseRoomAlert::PlayDismissAnimation(AlertAnimation) {
    if (_alertBg) {
        FadeTo(_alertBg, 0.0f, kFadeSeconds).Ease(Ease::Linear).RealTime();
    }
    if (_lockedRoomHintTip && _lockedRoomHintTip->GetObject().ActiveSelf()) {
        FadeTo(Handle<Object>(&_lockedRoomHintTip->GetObject()), 0.0f, kFadeSeconds).Ease(Ease::Linear).RealTime();
    }
    for (const auto& bar : {_topUIPanel, _leftUIPanel, _bottomUIPanel}) {
        if (bar) {
            bar->HiddenUI(true, 0.0f);
        }
    }
    DismissRoomPanels(0.0f);
    if (_lockedRoomHintTip) {
        _lockedRoomHintTip->Kill();
    }
    Sequence(this).AppendInterval(kShowSeconds).Then([this] { AlertDidDismiss(); }).RealTime();
}

namespace {

// These objects register the components by name while the program starts. The names and operation
// names are plain strings that templates refer to, so renaming a method in code must not change
// them by accident.
const ComponentRegistrar<ChooseRoomAlert> kChooseRoomAlert("ChooseRoomAlert", [](ComponentFields<ChooseRoomAlert>& f) {
    f.Operation("CloseButtonAction", &ChooseRoomAlert::CloseButtonAction);
});
const ComponentRegistrar<RoomPanel> kRoomPanel("RoomPanel", [](ComponentFields<RoomPanel>& f) {
    f.Operation("OnRoomPanelClicked", &RoomPanel::OnRoomPanelClicked);
});
const ComponentRegistrar<RoomComingSoonPanel> kRoomComingSoonPanel("RoomComingSoonPanel");
const ComponentRegistrar<BuildingPanel> kBuildingPanel("BuildingPanel", [](ComponentFields<BuildingPanel>& f) {
    // The onClick field goes through SetOperation, so a template can set the tab's click operation
    // as data.
    f.Operation("ButtonAction", &BuildingPanel::ButtonAction).Field("onClick", &BuildingPanel::SetOperation);
});

}  // namespace
}  // namespace lb
