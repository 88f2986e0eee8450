/*
 * Fills the panel's small buttons by finding their child parts when first needed and writing
 * price, time, colour and icon into them. A part the template lacks leaves its handle empty, and
 * the code that would write to it is skipped. Both price reloads meet in one private method and
 * differ in the sign alone. The unlock button and the cool-down's video button let the base class
 * handle an enabled change first, then recolour their own extra children. The registrations at the
 * end give templates an onClick field for the four button kinds.
 */
#include "merge/scene/ItemInfoButtons.h"

#include "engine/template/ComponentRegistry.h"
#include "framework/labels/LabelColors.h"
#include "framework/text/CommonUtil.h"

namespace lb::merge {

namespace {

// Gives an empty handle both when the path leads nowhere and when the object there has no T, so
// callers need a single test.
template <class T>
Handle<T> ChildOf(Object& root, const char* path) {
    Object* found = root.Find(path);
    return Handle<T>(found ? found->Get<T>() : nullptr);
}

}  // namespace

// ---- sell and undo ----

void ItemPriceButton::FindParts() {
    if (!_cashIcon) {
        _cashIcon = ChildOf<VTImage>(GetObject(), kCashIcon);
    }
    if (!_sellPrice) {
        _sellPrice = ChildOf<VTText>(GetObject(), kPriceLabel);
    }
}

// A price of 6 with '+' shows "+6". At 0 or below, icon and label are hidden and the label keeps
// its old text, which is why PriceText asks for visibility first.
void ItemPriceButton::Reload(int price, char sign) {
    FindParts();
    if (VTImage* icon = _cashIcon.Get()) {
        icon->GetObject().SetActive(price > 0);
    }
    if (VTText* label = _sellPrice.Get()) {
        label->GetObject().SetActive(price >= 1);
        if (price >= 1) {
            // The sign is made into a string first; added to the number as a char it would be
            // arithmetic.
            label->SetTextString(std::string(1, sign) + std::to_string(price));
        }
    }
}

void ItemPriceButton::ReloadSellPrice(int price) {
    Reload(price, '+');
}

void ItemPriceButton::ReloadRedoPrice(int price) {
    Reload(price, '-');
}

bool ItemPriceButton::IsCashIconShown() const {
    // Does not look for the icon itself, so before the first reload the answer is false.
    return _cashIcon && _cashIcon->GetObject().ActiveSelf();
}

std::string ItemPriceButton::PriceText() const {
    if (!_sellPrice || !_sellPrice->GetObject().ActiveSelf()) {
        return {};
    }
    return _sellPrice->TextString();
}

// ---- box unlock ----

void BoxUnlockButton::FindParts() {
    if (!_buttonText) {
        _buttonText = ChildOf<VTLocalizedText>(GetObject(), "ButtonText");
    }
    if (!_timeIcon) {
        _timeIcon = ChildOf<VTImage>(GetObject(), "Time/TimeIcon");
    }
    if (!_timeLabel) {
        _timeLabel = ChildOf<VTUILabel>(GetObject(), "Time/TimeLabel");
    }
}

void BoxUnlockButton::SetEnabled(bool enabled) {
    VTButton::SetEnabled(enabled);
    FindParts();
    if (VTLocalizedText* text = _buttonText.Get()) {
        const glm::vec4 colour = enabled ? LabelColors::GreenOutline : LabelColors::GrayOutline;
        text->SetOutlineColor(colour);
        text->SetShadowColor(colour);
    }
    if (VTImage* icon = _timeIcon.Get()) {
        icon->SetAtlasName(enabled ? kClock : kGreyClock);
    }
    if (VTUILabel* label = _timeLabel.Get()) {
        label->SetPrefixString(enabled ? kDigits : kGreyDigits);
        // Held as a copy, because the label is emptied before the text is put back.
        const std::string text = label->Text();
        // The digits are drawn again in the new colour.
        label->SetText("");
        label->SetText(text);
    }
}

void BoxUnlockButton::UpdateButton(int unlockTime) {
    FindParts();
    if (VTUILabel* label = _timeLabel.Get()) {
        // Emptied first, so the time is set as a change even when it equals the one shown.
        label->SetText("");
        label->SetText(CommonUtil::TimeFormatting(unlockTime, true));
    }
}

const std::string& BoxUnlockButton::TimeText() const {
    // The result is a reference, so the fallback has to be a string that outlives the call.
    static const std::string kNone;
    return _timeLabel ? _timeLabel->Text() : kNone;
}

// ---- video buttons ----

std::string MergeInfoVideoButton::GetVideoIconAtlas(bool enabled) const {
    return enabled ? kEnabledIcon : kDisabledIcon;
}

// Looked up here since SetEnabled may be the first to ask; null when the template has no such
// child.
VTLocalizedText* MergeInfoVideoButton::FreeTitle() {
    if (!_freeTitle) {
        _freeTitle = ChildOf<VTLocalizedText>(GetObject(), kFreeText);
    }
    return _freeTitle.Get();
}

void MergeInfoVideoButton::SetEnabled(bool enabled) {
    AlertVideoButton::SetEnabled(enabled);
    if (VTLocalizedText* free = FreeTitle()) {
        free->SetOutlineColor(GetButtonTitleOutline(enabled));
        free->SetShadowColor(GetButtonTitleShadow(enabled));
    }
}

// Uses the other video button's icon names, so a change there reaches both.
std::string MergeInfoBubbleVideoButton::GetVideoIconAtlas(bool enabled) const {
    return enabled ? MergeInfoVideoButton::kEnabledIcon : MergeInfoVideoButton::kDisabledIcon;
}

namespace {
// These constants are built during static initialisation, so nothing has to call the registration.
const ComponentRegistrar<ItemPriceButton> kItemPriceButton("ItemPriceButton", [](ComponentFields<ItemPriceButton>& f) {
    f.Field("onClick", &ItemPriceButton::SetOperation);
});
const ComponentRegistrar<BoxUnlockButton> kBoxUnlockButton("BoxUnlockButton", [](ComponentFields<BoxUnlockButton>& f) {
    f.Field("onClick", &BoxUnlockButton::SetOperation);
});
const ComponentRegistrar<MergeInfoVideoButton> kMergeInfoVideoButton("MergeInfoVideoButton",
                                                                     [](ComponentFields<MergeInfoVideoButton>& f) {
                                                                         f.Field("onClick",
                                                                                 &MergeInfoVideoButton::SetOperation);
                                                                     });
const ComponentRegistrar<MergeInfoBubbleVideoButton> kMergeInfoBubbleVideoButton(
    "MergeInfoBubbleVideoButton", [](ComponentFields<MergeInfoBubbleVideoButton>& f) {
        f.Field("onClick", &MergeInfoBubbleVideoButton::SetOperation);
    });
}  // namespace

}  // namespace lb::merge
