/*
 * Lets the player try on avatars and frames, and hosts the popup that changes the name. Init
 * builds one toggle button for each offered item in two tabs; a click goes through AvatarAction or
 * FrameAction, which update the preview, show a tip for locked items and clear reminders. The
 * picks stay in _currentAvatarID and _currentFrameID and reach the profile only through
 * ConfirmAction, while cleared reminders are saved at once. The name popup filters emoji from its
 * input before storing it. The registrars at the end make the components and their operations
 * available by name.
 */
#include "lobby/profile/EditProfileAlert.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/views/SpriteInPlace.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/text/CommonUtil.h"
#include "framework/ui/AlertPieces.h"
#include "framework/ui/BuildAlert.h"
#include "lobby/profile/ProfileViews.h"

namespace lb {
namespace {

// Grey for locked items. Unlocked ones are set to kPlain explicitly, so initialising a button
// again also removes an earlier grey.
constexpr glm::vec4 kLockedTint{180.0f / 255.0f, 180.0f / 255.0f, 180.0f / 255.0f, 1.0f};
constexpr glm::vec4 kPlain{1.0f, 1.0f, 1.0f, 1.0f};
// The locked tip rises from y = -60 to y = -10, 50 units in all. Both ends are fixed, so no
// resting place has to be remembered.
constexpr float kTipStartY = -60.0f;
constexpr float kTipEndY = -10.0f;
constexpr float kTipFadeIn = 0.3f;
constexpr float kTipRise = 0.4f;
constexpr float kTipStay = 0.6f;
constexpr float kTipFadeOut = 0.2f;

// Reads the Game texts. The caption of the OK button in the name popup comes from the Common ones
// instead.
std::string GameText(const char* key) {
    return VTLocalizedText::GetLocalizedString(key, LocalizedFileTag::Game);
}

// Takes a key and looks the text up itself. A missing root, child or VTText is passed over.
void SetTextAt(Object* root, const char* path, const char* key) {
    Object* o = root ? root->Find(path) : nullptr;
    if (VTText* text = o ? o->Get<VTText>() : nullptr) {
        text->SetTextString(GameText(key));
    }
}

// Does nothing when the child is missing, so a template may leave out a lock or a reminder.
void ShowChild(Object& root, const char* name, bool shown) {
    if (Object* o = root.Find(name)) {
        o->SetActive(shown);
    }
}

void Tint(Object& root, const char* name, glm::vec4 color) {
    Object* o = root.Find(name);
    if (VTImage* image = o ? o->Get<VTImage>() : nullptr) {
        image->Image().SetColor(color);
    }
}

// The grid of a tab: rows of item buttons, centred, in the order given.
void LayOut(const std::vector<Object*>& items, int columns, float cell) {
    const int n = static_cast<int>(items.size());
    // Rows are rounded up, and each row is centred by the number of items it really holds. With 6
    // items in 4 columns there are 2 rows: the first spans x = -1.5 to 1.5 cells at y = 0.5 cell,
    // the second holds 2 items at x = -0.5 and 0.5 cell at y = -0.5 cell. The column count must be
    // above zero, and an empty list places nothing.
    const int rows = (n + columns - 1) / columns;
    for (int i = 0; i < n; ++i) {
        const int row = i / columns;
        const int inRow = std::min(columns, n - row * columns);
        const int col = i % columns;
        const float x = (static_cast<float>(col) - static_cast<float>(inRow - 1) / 2.0f) * cell;
        const float y = (static_cast<float>(rows - 1) / 2.0f - static_cast<float>(row)) * cell;
        items[i]->SetLocalPosition2D({x, y});
    }
}

// Gives the text key that tells how a locked avatar is obtained, or null when the avatar has no
// such text. Several avatars can share one key.
const char* AvatarTipKey(AvatarID avatar) {
    switch (avatar) {
        case AvatarID::Christmas:
        case AvatarID::Christmas2:
            return "ChristmasOfferAvatar.info";
        case AvatarID::Sticker1:
            return "StickerOfLove.avatar";
        default:
            return nullptr;
    }
}

const char* FrameTipKey(FrameID frame) {
    switch (frame) {
        case FrameID::Halloween:
            return "HalloweenSale.frame";
        case FrameID::Sticker1:
            return "StickerOfLove.frame";
        case FrameID::Christmas:
        case FrameID::Christmas2:
            return "ChristmasOfferFrame.info";
        default:
            return nullptr;
    }
}

}  // namespace

// ---- item buttons ----

void EditAvatarButton::InitAvatar(lb::AvatarID avatar, ToggleGroup* group, bool isUnlocked) {
    // Prepares one cell of the avatar grid. The id is stored before CheckRemind runs, because that
    // reads it.
    VTToggleButton::Init();
    _avatarID = avatar;
    GetToggle().SetGroup(Handle<ToggleGroup>(group));
    Object& o = GetObject();
    if (Object* picture = o.Find("NormalImage/Avatar")) {
        if (VTImage* image = picture->Get<VTImage>()) {
            SetSpriteInPlace(*image, ProfileButton::GetAvatarAtlatsName(avatar));
        }
    }
    // The lock only changes how the cell looks. A locked avatar can still be clicked and
    // previewed; AvatarAction answers with a tip and the confirm button stays disabled.
    _isLocked = !isUnlocked;
    ShowChild(o, "LockImage", _isLocked);
    Tint(o, "NormalImage", _isLocked ? kLockedTint : kPlain);
    Tint(o, "NormalImage/Avatar", _isLocked ? kLockedTint : kPlain);
    CheckRemind();
}

// Asks the profile afresh each time, so it can be called again after a click has cleared the
// reminder. Without a user or a profile the dot is hidden.
void EditAvatarButton::CheckRemind() {
    auto user = DataManager::CurrentUser();
    const bool remind = user && user->ProfileData() && user->ProfileData()->IsRemindAvatar(_avatarID);
    ShowChild(GetObject(), "Reminder", remind);
}

// A template without the dot counts as not showing one.
bool EditAvatarButton::IsReminderShown() const {
    Object* dot = GetObject().Find("Reminder");
    return dot && dot->ActiveSelf();
}

// Draws a frame in one of two ways: a dynamic one gets its own node in place of the picture, a
// static one is a sprite set on the picture. Each branch hides what the other uses.
void EditFrameButton::InitFrame(lb::FrameID frame, ToggleGroup* group, bool isUnlocked) {
    VTToggleButton::Init();
    _frameID = frame;
    GetToggle().SetGroup(Handle<ToggleGroup>(group));
    _isLocked = !isUnlocked;
    Object& o = GetObject();
    ShowChild(o, "LockImage", _isLocked);
    Object* picture = o.Find("NormalImage/Frame");
    VTImage* image = picture ? picture->Get<VTImage>() : nullptr;
    if (ProfileButton::IsDynamicFrame(frame)) {
        // The node is created at most once for each button and fitted to the picture's width at
        // that moment.
        if (!_dynamicFrameNode) {
            if (DynamicFrameNode* made = DynamicFrameNode::Create(GetWorld(), frame)) {
                // Placed beside the picture, under the same parent, or directly under the button
                // when the template has no picture.
                made->GetObject().SetParent(picture ? picture->Parent() : &o, false);
                if (image) {
                    made->FitTo(image->Width());
                }
                _dynamicFrameNode = Handle<DynamicFrameNode>(made);
            }
        }
        if (_dynamicFrameNode) {
            _dynamicFrameNode->ReloadGraphic();
            _dynamicFrameNode->SetColor(_isLocked ? kLockedTint : kPlain);
            // The node takes over the picture's place among its siblings, so it keeps the same
            // drawing order relative to the lock and the background. If no node could be created,
            // this is skipped and the picture is not hidden.
            if (picture) {
                _dynamicFrameNode->GetObject().SetSiblingIndex(picture->SiblingIndex());
                picture->SetActive(false);
            }
        }
    } else {
        // An image is found only through a picture, so this test covers the picture pointer as
        // well.
        if (image) {
            picture->SetActive(true);
            SetSpriteInPlace(*image, ProfileButton::GetFrameAtlatsName(frame));
            image->Image().SetColor(_isLocked ? kLockedTint : kPlain);
        }
        if (_dynamicFrameNode) {
            _dynamicFrameNode->GetObject().SetActive(false);
        }
    }
    CheckRemind();
}

void EditFrameButton::CheckRemind() {
    auto user = DataManager::CurrentUser();
    const bool remind = user && user->ProfileData() && user->ProfileData()->IsRemindFrame(_frameID);
    ShowChild(GetObject(), "Reminder", remind);
}

bool EditFrameButton::IsReminderShown() const {
    Object* dot = GetObject().Find("Reminder");
    return dot && dot->ActiveSelf();
}

// The id is checked as well as the node, because a button that now shows a static frame may still
// hold a hidden node.
void EditFrameButton::Dismiss(float seconds) {
    if (_dynamicFrameNode && ProfileButton::IsDynamicFrame(_frameID)) {
        _dynamicFrameNode->Dismiss(seconds);
    }
}

// A tab does not work out its own dot. EditProfileAlert decides from the whole group of avatars or
// frames and calls this or HiddenReminder.
void ProfilePanelButton::ShowReminder() {
    ShowChild(GetObject(), "Reminder", true);
}

void ProfilePanelButton::HiddenReminder() {
    ShowChild(GetObject(), "Reminder", false);
}

bool ProfilePanelButton::IsReminderShown() const {
    Object* dot = GetObject().Find("Reminder");
    return dot && dot->ActiveSelf();
}

// ---- ProfileLockedTip ----

void ProfileLockedTip::Reload(const std::string& key) {
    // Only changes the text and remembers its key; making the tip visible is left to ShowTip.
    _key = key;
    if (auto* text = GetObject().Get<VTText>()) {
        text->SetTextString(GameText(key.c_str()));
    }
}

// Starts the note over on each call. The earlier sequence is killed before the position and the
// fade are reset, so its closing step cannot hide the new run.
void ProfileLockedTip::ShowTip() {
    Object& o = GetObject();
    o.SetActive(true);
    Kill();
    Handle<Object> h(&o);
    FadeTo(h, 0.0f, 0.0f);
    // Only the height is reset; the x position from the template is kept.
    o.SetLocalPosition2D({o.LocalPosition2D().x, kTipStartY});
    // The fade-in and the rise overlap, with the rise longer at 0.4 s. After a stay of 0.6 s and a
    // fade of 0.2 s the tip is switched off, about 1.2 s after the start. The handle is tested in
    // case the object is gone by then.
    _showSequence = Sequence(this)
                        .Append(FadeTo(h, 1.0f, kTipFadeIn).Ease(Ease::OutSine))
                        .Join(MoveYTo(h, kTipEndY, kTipRise).Ease(Ease::Linear))
                        .AppendInterval(kTipStay)
                        .Append(FadeTo(h, 0.0f, kTipFadeOut).Ease(Ease::OutSine))
                        .Then([h] {
                            if (h) {
                                h->SetActive(false);
                            }
                        })
                        .RealTime();
}

// Stops the animation but does not hide the tip.
void ProfileLockedTip::Kill() {
    _showSequence.Kill();
}

// ---- EditProfileAlert ----

EditProfileAlert* EditProfileAlert::Create(World& world) {
    return BuildAlert<EditProfileAlert>(world, kAddress, {kAtlas}, [](auto& alert) { alert.Init(); });
}

void EditProfileAlert::LoadResources() {
    LoadSpriteAtlas(kAtlas);
}

// The order matters: handles first, then the item lists, then the current choice, and only then
// the panels that use all of them. The confirm button is checked last, when both choices are
// known.
void EditProfileAlert::Init() {
    VTAlertBase::Init();
    auto user = DataManager::CurrentUser();
    _profileData = user ? user->ProfileData() : nullptr;
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    // Without a container or a profile the popup stays unfilled. Its later methods test
    // _profileData or their handles for this case.
    if (!c || !_profileData) {
        return;
    }
    auto find = [&](const char* path) { return c->Find(path); };
    if (Object* o = find("AvatarTab")) {
        _avatarButton = Handle<ProfilePanelButton>(o->Get<ProfilePanelButton>());
    }
    if (Object* o = find("FrameTab")) {
        _frameButton = Handle<ProfilePanelButton>(o->Get<ProfilePanelButton>());
    }
    _avatarList = Handle<Object>(find("AvatarList"));
    _frameList = Handle<Object>(find("FrameList"));
    if (Object* o = find("Preview")) {
        _profileButton = Handle<ProfileButton>(o->Get<ProfileButton>());
    }
    if (Object* o = find("ConfirmButton")) {
        _confirmButton = Handle<VTButton>(o->Get<VTButton>());
    }
    if (Object* o = find("LockedTip")) {
        _profileLockedTip = Handle<ProfileLockedTip>(o->Get<ProfileLockedTip>());
        // Hidden until a locked item is clicked; ShowTip activates it again.
        o->SetActive(false);
    }
    SetTextAt(c, "TitlePlate/TitleLabel", "Profile.title");
    SetTextAt(c, "AvatarTab/Title", "Profile.avatars");
    SetTextAt(c, "FrameTab/Title", "Profile.frames");
    SetTextAt(c, "ConfirmButton/ButtonTitle", "Profile.confirm");
    SetTextAt(c, "NameButton/ButtonTitle", "Profile.changeName");
    // Names the base Init explicitly. The tabs get no toggle group here, so SwitchEditProfilePanel
    // sets both of them itself.
    for (ProfilePanelButton* tab : {_avatarButton.Get(), _frameButton.Get()}) {
        if (tab) {
            tab->VTToggleButton::Init();
        }
    }
    if (_avatarButton) {
        _profileData->ShowAvatarsRemind() ? _avatarButton->ShowReminder() : _avatarButton->HiddenReminder();
    }
    if (_frameButton) {
        _profileData->ShowFramesRemind() ? _frameButton->ShowReminder() : _frameButton->HiddenReminder();
    }
    // Free items come first and special ones after them. This order is also the order of the cells
    // in the grid.
    _supportAvatar = ProfileData::FreeAvatarIDs;
    _supportAvatar.insert(_supportAvatar.end(), ProfileData::SpecialAvatarIDs.begin(),
                          ProfileData::SpecialAvatarIDs.end());
    _supportFrame = ProfileData::FreeFrameIDs;
    _supportFrame.insert(_supportFrame.end(), ProfileData::SpecialFrameIDs.begin(), ProfileData::SpecialFrameIDs.end());
    SwitchEditProfilePanel(EditProfilePanelTag::Avatar);
    // Taken from the profile before the panels are built, so the saved choice stands even if no
    // button could be made for it.
    _currentAvatarID = _profileData->AvatarID;
    _currentFrameID = _profileData->FrameID;
    InitAvatarPanel();
    InitFramePanel();
    if (_profileButton) {
        _profileButton->Reload(_currentAvatarID, _currentFrameID);
    }
    CheckConfirmButton();
}

// Creates a button for each offered avatar, selects the saved one and lays out the grid.
void EditProfileAlert::InitAvatarPanel() {
    if (!_avatarList || !TemplateLoader::HasInstance()) {
        return;
    }
    // One group for each list, so the avatar choice and the frame choice stay independent of each
    // other.
    auto& group = _avatarList->GetOrAdd<ToggleGroup>();
    std::vector<Object*> cells;
    EditAvatarButton* selected = nullptr;
    for (AvatarID avatar : _supportAvatar) {
        Object* built = TemplateLoader::Instance().Instantiate(kAvatarButton, GetWorld(), _avatarList.Get());
        auto* button = built ? built->Get<EditAvatarButton>() : nullptr;
        // An item whose template cannot be built is left out of the cell list too, so LayOut
        // closes the gap.
        if (!button) {
            continue;
        }
        button->InitAvatar(avatar, &group, _profileData->IsUnlockAvatar(avatar));
        Handle<EditAvatarButton> h(button);
        // The handler reads the id and the state from the button through a handle, which it tests
        // first. AvatarAction has to run before CheckRemind, since it is what clears the reminder
        // that the dot then reflects.
        button->OnClickedEvent.Add(this, [this, h] {
            if (h) {
                AvatarAction(h->IsOn(), h->AvatarID());
                h->CheckRemind();
            }
        });
        if (avatar == _profileData->AvatarID) {
            selected = button;
            _currentAvatarID = avatar;
        }
        cells.push_back(built);
        _avatarButtons.push_back(h);
    }
    // Selected only after the loop, when all the buttons have joined the group.
    if (selected) {
        selected->SetIsOn(true);
    }
    LayOut(cells, kColumns, kCell);
}

// Follows the same steps as InitAvatarPanel, with its own list, group and saved id. A change to
// one usually belongs in the other too.
void EditProfileAlert::InitFramePanel() {
    if (!_frameList || !TemplateLoader::HasInstance()) {
        return;
    }
    auto& group = _frameList->GetOrAdd<ToggleGroup>();
    std::vector<Object*> cells;
    EditFrameButton* selected = nullptr;
    for (FrameID frame : _supportFrame) {
        Object* built = TemplateLoader::Instance().Instantiate(kFrameButton, GetWorld(), _frameList.Get());
        auto* button = built ? built->Get<EditFrameButton>() : nullptr;
        if (!button) {
            continue;
        }
        button->InitFrame(frame, &group, _profileData->IsUnlockFrame(frame));
        Handle<EditFrameButton> h(button);
        button->OnClickedEvent.Add(this, [this, h] {
            if (h) {
                FrameAction(h->IsOn(), h->FrameID());
                h->CheckRemind();
            }
        });
        if (frame == _profileData->FrameID) {
            selected = button;
            _currentFrameID = frame;
        }
        cells.push_back(built);
        _frameButtons.push_back(h);
    }
    LayOut(cells, kColumns, kCell);
    if (selected) {
        selected->SetIsOn(true);
    }
}

// Searches the buttons that were really built, so the result is null for an avatar that is not
// offered or whose template failed.
EditAvatarButton* EditProfileAlert::AvatarButton(lb::AvatarID avatar) const {
    for (const auto& b : _avatarButtons) {
        if (b && b->AvatarID() == avatar) {
            return b.Get();
        }
    }
    return nullptr;
}

EditFrameButton* EditProfileAlert::FrameButton(lb::FrameID frame) const {
    for (const auto& b : _frameButtons) {
        if (b && b->FrameID() == frame) {
            return b.Get();
        }
    }
    return nullptr;
}

// Shows one list and hides the other, and sets both tabs to match. The lists are only switched on
// and off, so the picks and the buttons survive a change of tab.
void EditProfileAlert::SwitchEditProfilePanel(EditProfilePanelTag tag) {
    _panelTag = tag;
    if (_avatarList) {
        _avatarList->SetActive(tag == EditProfilePanelTag::Avatar);
    }
    if (_frameList) {
        _frameList->SetActive(tag == EditProfilePanelTag::Frame);
    }
    if (_avatarButton) {
        _avatarButton->SetIsOn(tag == EditProfilePanelTag::Avatar);
    }
    if (_frameButton) {
        _frameButton->SetIsOn(tag == EditProfilePanelTag::Frame);
    }
}

void EditProfileAlert::AvatarButtonAction() {
    if (_panelTag != EditProfilePanelTag::Avatar) {
        SwitchEditProfilePanel(EditProfilePanelTag::Avatar);
    }
}

void EditProfileAlert::FrameButtonAction() {
    if (_panelTag != EditProfilePanelTag::Frame) {
        SwitchEditProfilePanel(EditProfilePanelTag::Frame);
    }
}

// Handles a click on an avatar cell. Clicks that leave the toggle off are ignored, as they choose
// nothing.
void EditProfileAlert::AvatarAction(bool isOn, lb::AvatarID avatar) {
    if (!isOn || !_profileData) {
        return;
    }
    // Locked avatars become the current choice as well, so the preview shows them.
    // CheckConfirmButton below keeps them from being stored.
    _currentAvatarID = avatar;
    if (_profileButton) {
        _profileButton->ReloadAvatar(avatar);
    }
    if (!_profileData->IsUnlockAvatar(avatar)) {
        ShowAvatarLockedTip(avatar);
    } else if (_profileData->IsRemindAvatar(avatar)) {
        _profileData->DidRemindAvatar(avatar);
        DataManager::SaveUserData();
        // The tab's dot goes only with the last reminder of the group. With two new avatars, the
        // first click clears that cell's dot and the second clears the tab's as well.
        if (!_profileData->ShowAvatarsRemind() && _avatarButton) {
            _avatarButton->HiddenReminder();
        }
    }
    CheckConfirmButton();
}

// The frame counterpart of AvatarAction. It leaves the chosen avatar alone, so the preview
// combines the latest pick from both tabs.
void EditProfileAlert::FrameAction(bool isOn, lb::FrameID frame) {
    if (!isOn || !_profileData) {
        return;
    }
    _currentFrameID = frame;
    if (_profileButton) {
        _profileButton->ReloadFrame(frame);
    }
    if (!_profileData->IsUnlockFrame(frame)) {
        ShowFrameLockedTip(frame);
    } else if (_profileData->IsRemindFrame(frame)) {
        // Saved at once and kept even if the player closes the popup without confirming, because
        // having seen a new frame does not depend on choosing it.
        _profileData->DidRemindFrame(frame);
        DataManager::SaveUserData();
        if (!_profileData->ShowFramesRemind() && _frameButton) {
            _frameButton->HiddenReminder();
        }
    }
    CheckConfirmButton();
}

void EditProfileAlert::ShowAvatarLockedTip(lb::AvatarID avatar) {
    if (!_profileLockedTip) {
        return;
    }
    // The text is set before the tip starts, so it does not change in the middle of the fade.
    if (const char* key = AvatarTipKey(avatar)) {
        _profileLockedTip->Reload(key);
    }
    _profileLockedTip->ShowTip();
}

void EditProfileAlert::ShowFrameLockedTip(lb::FrameID frame) {
    if (!_profileLockedTip) {
        return;
    }
    if (const char* key = FrameTipKey(frame)) {
        _profileLockedTip->Reload(key);
    }
    _profileLockedTip->ShowTip();
}

// Both choices have to be unlocked. A locked avatar with an unlocked frame disables the button,
// even while the frame tab is open; picking an unlocked avatar enables it again.
void EditProfileAlert::CheckConfirmButton() {
    if (_confirmButton && _profileData) {
        _confirmButton->SetEnabled(_profileData->IsUnlockAvatar(_currentAvatarID) &&
                                   _profileData->IsUnlockFrame(_currentFrameID));
    }
}

// False when the template has no confirm button, in which case ConfirmAction does nothing either.
bool EditProfileAlert::IsConfirmEnabled() const {
    return _confirmButton && _confirmButton->IsEnabled();
}

// The only place where the picks are written to the profile. The state of the button is checked
// again here, so the operation cannot store a locked item however it is called.
void EditProfileAlert::ConfirmAction() {
    if (!_profileData || !IsEnabled() || !IsConfirmEnabled()) {
        return;
    }
    _profileData->ChangeProfile(_currentAvatarID, _currentFrameID);
    DataManager::SaveUserData();
    DismissAlert();
}

void EditProfileAlert::ChangeNameAction() {
    if (ChangeNameAlert* name = ChangeNameAlert::Create(GetWorld())) {
        name->ShowInNode(&GetObject(), AlertAnimation::ScaleUp);
    }
}

// The base animation starts first. The dynamic frames are then dismissed over the popup's own
// duration, and only when their tab is open, as a hidden list has nothing to fade.
void EditProfileAlert::PlayDismissAnimation(AlertAnimation animation) {
    VTAlertBase::PlayDismissAnimation(animation);
    if (_panelTag == EditProfilePanelTag::Frame) {
        for (const auto& b : _frameButtons) {
            if (b) {
                b->Dismiss(DismissActionDuration);
            }
        }
    }
    if (_profileButton) {
        _profileButton->Dismiss();
    }
    if (_profileLockedTip) {
        // Stops a tip that is still running, so its sequence does not go on while the popup
        // closes.
        _profileLockedTip->Kill();
    }
}

// ---- ChangeNameAlert ----

ChangeNameAlert* ChangeNameAlert::Create(World& world) {
    return BuildAlert<ChangeNameAlert>(world, kAddress, {}, [](auto& alert) { alert.Init(); });
}

// Works on a copy because FilterEmoji changes its argument. The prefilled name, the typed text and
// the final name all pass through here, so they follow the same rule.
std::string ChangeNameAlert::FilterName(std::string_view text) {
    std::string kept(text);
    CommonUtil::FilterEmoji(kept);
    return kept;
}

void ChangeNameAlert::Init() {
    VTAlertBase::Init();
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    if (!c) {
        return;
    }
    SetTextAt(c, "TitlePlate/TitleLabel", "ChangeName.title");
    SetTextAt(c, "NamePanel/Placeholder", "ChangeName.placeholder");
    if (Object* ok = c->Find("OkayButton")) {
        _okayButton = Handle<AlertButton>(ok->Get<AlertButton>());
        if (_okayButton) {
            _okayButton->SetButtonTitle(VTLocalizedText::GetLocalizedString("Common.OK", LocalizedFileTag::Common));
        }
    }
    if (Object* field = c->Find("NamePanel")) {
        _namePanel = Handle<TextInput>(field->Get<TextInput>());
    }
    auto user = DataManager::CurrentUser();
    const std::string name = user && user->ProfileData() ? user->ProfileData()->Name : std::string();
    if (_namePanel) {
        // The limit and the text are set before the handler is added, so prefilling does not go
        // through NameChanged. That is why the OK button gets its first state separately below.
        _namePanel->SetCharacterLimit(kMaxLength);
        _namePanel->SetText(FilterName(name));
        _namePanel->OnChanged.Add(this, &ChangeNameAlert::NameChanged);
    }
    if (_okayButton) {
        // Judged by the filtered name: a stored name made only of emoji leaves the button disabled
        // until something else is typed. The same holds when there is no user.
        _okayButton->SetEnabled(!FilterName(name).empty());
    }
}

void ChangeNameAlert::NameChanged(const std::string& text) {
    // If "Ann" is followed by an emoji, the filter keeps "Ann" and the field is rewritten. A
    // further change event for "Ann" finds nothing to remove and ends there.
    const std::string kept = FilterName(text);
    // Written back only when the filter took something out, so the change does not feed itself.
    if (kept != text && _namePanel) {
        _namePanel->SetText(kept);
    }
    if (_okayButton) {
        _okayButton->SetEnabled(!kept.empty());
    }
}

bool ChangeNameAlert::IsOkEnabled() const {
    return _okayButton && _okayButton->IsEnabled();
}

// The field takes the focus once the popup has been shown, not already in Init.
void ChangeNameAlert::AlertDidShow() {
    VTAlertBase::AlertDidShow();
    if (_namePanel) {
        _namePanel->Focus();
    }
}

void ChangeNameAlert::OkAction() {
    if (!IsEnabled() || !_namePanel) {
        return;
    }
    // Read from the field and filtered once more, so the stored name does not depend on
    // NameChanged having run. An empty result keeps the popup open.
    const std::string name = FilterName(_namePanel->Text());
    if (name.empty()) {
        return;
    }
    // Without a user or a profile nothing is stored, but the popup still closes.
    if (auto user = DataManager::CurrentUser(); user && user->ProfileData()) {
        user->ProfileData()->ChangeName(name);
        DataManager::SaveUserData();
    }
    DismissAlert();
}

namespace {
// Only operations listed here can be reached by name. The strings are independent of the method
// names and have to stay as they are when a method is renamed.
const ComponentRegistrar<EditProfileAlert> kEditProfileAlert(
    "EditProfileAlert", [](ComponentFields<EditProfileAlert>& f) {
        f.Operation("AvatarButtonAction", &EditProfileAlert::AvatarButtonAction)
            .Operation("FrameButtonAction", &EditProfileAlert::FrameButtonAction)
            .Operation("ConfirmAction", &EditProfileAlert::ConfirmAction)
            .Operation("ChangeNameAction", &EditProfileAlert::ChangeNameAction)
            .Operation("CloseButtonAction", &EditProfileAlert::CloseButtonAction);
    });
const ComponentRegistrar<ChangeNameAlert> kChangeNameAlert("ChangeNameAlert", [](ComponentFields<ChangeNameAlert>& f) {
    f.Operation("OkAction", &ChangeNameAlert::OkAction)
        .Operation("CloseButtonAction", &ChangeNameAlert::CloseButtonAction);
});
// Shared by the three toggle classes below, so a field added here is offered by all of them. Each
// class must provide SetClickTransition and SetOperation, inherited or its own.
template <class T>
void ToggleFields(ComponentFields<T>& f) {
    f.Enum("clickTransition", &T::SetClickTransition,
           {{"None", ClickTransition::None}, {"Scale", ClickTransition::Scale}})
        .Field("onClick", &T::SetOperation);
}
const ComponentRegistrar<EditAvatarButton> kEditAvatarButton("EditAvatarButton", ToggleFields<EditAvatarButton>);
const ComponentRegistrar<EditFrameButton> kEditFrameButton("EditFrameButton", ToggleFields<EditFrameButton>);
const ComponentRegistrar<ProfilePanelButton> kProfilePanelButton("ProfilePanelButton",
                                                                 ToggleFields<ProfilePanelButton>);
// Registered without fields, since its text comes from Reload and its movement from the constants
// above.
const ComponentRegistrar<ProfileLockedTip> kProfileLockedTip("ProfileLockedTip");
}  // namespace

}  // namespace lb
