/*
 * Drives a panel of three skin choices for one slot, from finding its buttons to reporting the tap
 * that settles the choice. Init must run first: it binds the child buttons, attaches their
 * handlers and measures the template's layout, which ShowCancel reuses later. Reload or
 * ReloadGuide then hands the slot to the skin buttons, and a tap goes through SkinButtonAction,
 * which moves the highlight, swaps confirm for video and raises OnPreviewSkin. ShowAction and
 * HiddenAction animate the whole panel and gate its input, each stopping the other's tween.
 */
#include "rooms/view/ChooseSkinPanel.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"
#include "framework/ui/VTRawImageWebp.h"
#include "rooms/model/RoomData.h"
#include "rooms/view/BuildingRes.h"
#include "rooms/view/ViewParts.h"

namespace lb {
namespace {

constexpr int kSkinButtonCount = 3;

}  // namespace

// Runs on every Reload: a child already bound is kept, a missing one leaves its handle empty and
// is looked up again next time.
void SkinButton::Bind() {
    Object& root = GetObject();
    if (!_iconBg) {
        _iconBg = ChildHandle<VTImage>(root, "IconBg");
    }
    if (!_icon) {
        _icon = ChildHandle<VTRawImageWebp>(root, "IconBg/Icon");
    }
    if (!_video) {
        _video = ChildHandle<VTImage>(root, "Video");
    }
}

bool SkinButton::IsSkinActive() const {
    // A skin without data counts as active, so a button with no slot gets the normal plates and no
    // video mark.
    return !_skinData || _skinData->IsActive();
}

void SkinButton::Reload(const std::shared_ptr<SlotData>& slotData) {
    _slotData = slotData;
    // The lookup uses _skinID, so SetSkinID has to come before Reload. UnselectedSkin and the
    // video mark below read _skinData through IsSkinActive and need it set by then.
    _skinData = slotData ? slotData->GetSkinData(_skinID) : nullptr;
    Bind();
    if (_icon && slotData) {
        const RoomKey& room = slotData->Key();
        _icon->ReloadWebpTexture(
            BuildingRes::GetSkinIconFile(room.Type, room.BuildingID, room.RoomID, slotData->SlotID(), _skinID));
        if (room.BuildingID >= kLargeIconsFromBuilding) {
            _icon->SetScale(kLargeIconScale);
        }
    }
    UnselectedSkin();
    if (_video) {
        _video->SetActive(!IsSkinActive());
    }
}

void SkinButton::SelectedSkin() {
    _isSelectedSkin = true;
    SetPlateSprite(NormalImage(), "MainLayer-ChooseSkin-panelBg_2");
    // An inactive skin keeps iconBg_3 whether it is selected or not; only the panel plate shows
    // the selection.
    SetPlateSprite(_iconBg.Get(), IsSkinActive() ? "MainLayer-ChooseSkin-iconBg_2" : "MainLayer-ChooseSkin-iconBg_3");
}

void SkinButton::UnselectedSkin() {
    _isSelectedSkin = false;
    SetPlateSprite(NormalImage(), "MainLayer-ChooseSkin-panelBg_1");
    SetPlateSprite(_iconBg.Get(), IsSkinActive() ? "MainLayer-ChooseSkin-iconBg_1" : "MainLayer-ChooseSkin-iconBg_3");
}

void SkinButton::OnCloned(const CloneMap& map) {
    VTButton::OnCloned(map);
    map.Remap(_iconBg);
    map.Remap(_icon);
    map.Remap(_video);
}

void ChooseSkinPanel::Init() {
    Object& root = GetObject();
    root.EnsureRect();
    _skinButtons.clear();
    for (int i = 1; i <= kSkinButtonCount; ++i) {
        std::string name = "SkinButton_" + std::to_string(i);
        Handle<SkinButton> button = ChildHandle<SkinButton>(root, name.c_str());
        if (!button) {
            // A gap in the template is skipped, so list positions can differ from skin ids:
            // without SkinButton_1, entry 0 holds skin 2. SkinButtonAction therefore matches on
            // SkinID() and not on the index.
            continue;
        }
        button->SetSkinID(i);
        button->OnClickedEvent.Add(this, [this, i] { SkinButtonAction(i); });
        _skinButtons.push_back(button);
    }
    _confirmButton = ChildHandle<VTButton>(root, "ConfirmButton");
    _videoButton = ChildHandle<VTButton>(root, "VideoButton");
    _cancelButton = ChildHandle<VTButton>(root, "CancelButton");
    if (_confirmButton) {
        _confirmButton->OnClickedEvent.Add(this, &ChooseSkinPanel::ConfirmButtonAction);
    }
    if (_videoButton) {
        _videoButton->OnClickedEvent.Add(this, &ChooseSkinPanel::VideoButtonAction);
        _videoButton->SetActive(false);
    }
    if (_cancelButton) {
        _cancelButton->OnClickedEvent.Add(this, &ChooseSkinPanel::CancelButtonAction);
    }
    _fullWidth = root.SizeDelta().x;
    _skinHomeXs.clear();
    float firstSkinEdge = 0.0f;
    for (const auto& button : _skinButtons) {
        const Object& o = button->GetObject();
        _skinHomeXs.push_back(o.AnchoredPosition().x);
        // The left edge measured from the panel's centre; the last term turns an offset from the
        // button's own anchor into one from the centre. In a panel 800 wide, a button anchored at
        // 0 with x 120 and width 100 starts at 120 - 50 - 400 = -330.
        const float edge = o.AnchoredPosition().x - o.SizeDelta().x / 2.0f + (o.AnchorMin().x - 0.5f) * _fullWidth;
        firstSkinEdge = _skinHomeXs.size() == 1 ? edge : std::min(firstSkinEdge, edge);
    }
    if (_cancelButton && !_skinButtons.empty()) {
        const Object& c = _cancelButton->GetObject();
        const float cancelEdge =
            c.AnchoredPosition().x - c.SizeDelta().x / 2.0f + (c.AnchorMin().x - 0.5f) * _fullWidth;
        // A cancel edge at -330 and a first skin edge at -190 give a column of 140. A cancel
        // button right of the first skin gives 0, and hiding it then moves nothing.
        _cancelColumn = std::max(0.0f, firstSkinEdge - cancelEdge);
    }
}

void ChooseSkinPanel::ShowCancel(bool shown) {
    if (_cancelButton) {
        _cancelButton->SetActive(shown);
    }
    // Sizes and places are worked out from the values stored by Init, so repeated calls don't add
    // up. Hiding a column of 140 turns a width of 800 into 660 and moves the skins by -70. The
    // left rim stays 70: it ran from -400 to the cancel at -330, and now runs from -330 to the
    // first skin at -260.
    const float column = shown ? 0.0f : _cancelColumn;
    if (_fullWidth > 0.0f) {
        GetObject().SetSizeDelta({_fullWidth - column, GetObject().SizeDelta().y});
    }
    // The confirm and video buttons hang from the right edge and follow it; the skins move with the centre.
    for (std::size_t i = 0; i < _skinButtons.size() && i < _skinHomeXs.size(); ++i) {
        if (SkinButton* button = _skinButtons[i].Get()) {
            button->SetAnchoredPositionX(_skinHomeXs[i] - column / 2.0f);
        }
    }
}

void ChooseSkinPanel::ReloadButtons() {
    for (auto& button : _skinButtons) {
        if (button) {
            button->Reload(_slotData);
        }
    }
}

void ChooseSkinPanel::Reload(std::shared_ptr<SlotData> slotData) {
    if (!slotData) {
        return;
    }
    _slotData = std::move(slotData);
    ReloadButtons();
    const int selected = _slotData->SelectedSkinID();
    ShowCancel(selected > 0);
    // Comes last because ReloadButtons clears the highlights and the preview event carries the id
    // of the slot stored above.
    SkinButtonAction(selected > 0 ? selected : 1);
}

void ChooseSkinPanel::ReloadGuide(std::shared_ptr<SlotData> slotData) {
    if (!slotData) {
        return;
    }
    _slotData = std::move(slotData);
    _selectedSkinID = 0;
    ReloadButtons();
    ShowCancel(false);
    if (_videoButton) {
        _videoButton->SetActive(false);
    }
    if (_confirmButton) {
        _confirmButton->SetActive(true);
        // Visible but dead until SkinButtonAction enables it; this path raises no preview.
        _confirmButton->SetEnabled(false);
    }
}

void ChooseSkinPanel::SkinButtonAction(int skinID) {
    _selectedSkinID = skinID;
    SkinButton* matched = nullptr;
    for (auto& button : _skinButtons) {
        if (!button) {
            continue;
        }
        if (button->SkinID() == skinID) {
            matched = button.Get();
            if (!button->IsSelectedSkin()) {
                button->SelectedSkin();
            }
        } else if (button->IsSelectedSkin()) {
            button->UnselectedSkin();
        }
    }
    if (_confirmButton) {
        _confirmButton->SetEnabled(true);
    }
    if (matched != nullptr) {
        const bool active = matched->IsSkinActive();
        if (_confirmButton) {
            _confirmButton->SetActive(active);
        }
        if (_videoButton) {
            _videoButton->SetActive(!active);
        }
    }
    // Raised on every call, so tapping the selected skin again previews it again.
    OnPreviewSkin.Raise(SlotID(), skinID);
}

void ChooseSkinPanel::SetEnabled(bool enabled) {
    _enabled = enabled;
    OpacityGroup& group = GetOpacityGroup();
    group.SetInteractable(enabled);
    group.SetBlocksInput(enabled);
}

void ChooseSkinPanel::ShowAction() {
    if (_showSequence.IsActive()) {
        return;
    }
    // A hide still running would switch the panel off at its end, in the middle of the new pop.
    _dismissSequence.Kill();
    SetActive(true);
    SetEnabled(false);
    SetScale2D(0.0f);
    SetOpacity(0.0f);
    Handle<Object> self(&GetObject());
    _showSequence = Sequence(this)
                        .Append(ScaleTo(self, 1.0f, 0.3f).Ease(Ease::OutBack))
                        .Join(FadeTo(self, 1.0f, 0.25f).Ease(Ease::Linear))
                        .Then([this] { SetEnabled(true); });
}

void ChooseSkinPanel::HiddenAction() {
    if (_dismissSequence.IsActive()) {
        return;
    }
    // Otherwise the end of the show would turn input back on while the panel is leaving.
    _showSequence.Kill();
    SetEnabled(false);
    Handle<Object> self(&GetObject());
    _dismissSequence = Sequence(this)
                           .Append(ScaleTo(self, 0.0f, 0.2f).Ease(Ease::OutSine))
                           .Join(FadeTo(self, 0.0f, 0.15f).Ease(Ease::Linear))
                           .Then([this] { SetActive(false); });
}

int ChooseSkinPanel::SlotID() const {
    return _slotData ? _slotData->SlotID() : 0;
}

void ChooseSkinPanel::OnCloned(const CloneMap& map) {
    for (auto& button : _skinButtons) {
        map.Remap(button);
    }
    map.Remap(_confirmButton);
    map.Remap(_videoButton);
    map.Remap(_cancelButton);
    // The copy starts with empty tween references, so its Kill and IsActive calls don't act on the
    // source's animations.
    _showSequence = TweenRef();
    _dismissSequence = TweenRef();
}

const ComponentRegistrar<SkinButton> kSkinButton("SkinButton", [](ComponentFields<SkinButton>& f) {
    // For buttons inside a ChooseSkinPanel, Init overwrites a skinID set here with the number from
    // the child's name.
    f.Field("skinID", &SkinButton::SetSkinID).Field("onClick", &SkinButton::SetOperation);
});
const ComponentRegistrar<ChooseSkinPanel> kChooseSkinPanel("ChooseSkinPanel", [](ComponentFields<ChooseSkinPanel>& f) {
    f.Operation("ConfirmButtonAction", &ChooseSkinPanel::ConfirmButtonAction)
        .Operation("VideoButtonAction", &ChooseSkinPanel::VideoButtonAction)
        .Operation("CancelButtonAction", &ChooseSkinPanel::CancelButtonAction);
});

}  // namespace lb
