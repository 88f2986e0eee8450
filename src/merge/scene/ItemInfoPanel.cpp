/*
 * Shows one selected item of the board with its texts, buttons and countdown, and turns taps into
 * events and rewarded videos. UpdatePanel stores the item and the save, then writes the texts,
 * chooses the buttons, starts the timer and last fits the info line into the room that is left.
 * While the timer shows, a tick each second reads the remaining time and may refresh price and
 * buttons on the way. A video runs from ShowVideoAd through the ad listeners to
 * ClaimVideoAdReward. Changes to the item itself are left to whoever listens to the events.
 */
#include "merge/scene/ItemInfoPanel.h"

#include <cmath>

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/app/AppInfo.h"
#include "data/user/UserData.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "framework/localization/VTLanguage.h"
#include "framework/text/CommonUtil.h"
#include "framework/ui/AlertWarmer.h"
#include "merge/board/ItemRes.h"
#include "merge/core/items/BoxItemData.h"
#include "merge/core/items/SourceItemData.h"
#include "merge/core/save/MergeData.h"
#include "merge/scene/ItemInfoButtons.h"
#include "services/ads/AdData.h"
#include "services/ads/AdManager.h"
#include "services/ads/VideoAdAlert.h"
#include "services/ads/VideoAdData.h"
#include "services/analytics/TAEvents.h"
#include "services/analytics/TAManager.h"

namespace lb::merge {

namespace {

// An empty handle stands for a missing path as well as a missing component, so the code below can
// skip a part the template does not have.
template <class T>
Handle<T> Part(Object& root, const char* path) {
    Object* found = root.Find(path);
    return Handle<T>(found ? found->Get<T>() : nullptr);
}

template <class T>
void Show(const Handle<T>& part, bool shown) {
    if (part) {
        part->GetObject().SetActive(shown);
    }
}

// For a Handle<Object> both overloads match equally well, and the language picks this non-template
// one, which switches the object itself.
void Show(const Handle<Object>& part, bool shown) {
    if (part) {
        part->SetActive(shown);
    }
}

// Whole seconds, never negative: 0.4 gives 0, 0.5 gives 1, -3 gives 0. The timer and the bottom
// buttons both test the rounded value, so they agree on when a cool-down is over.
int64_t Rounded(double seconds) {
    return static_cast<int64_t>(std::llround(std::max(0.0, seconds)));
}

// Between the sentences of the panel's line: a new line where a space would not part them (Arabic, and the
// scripts that write without spaces, whose line breaker could otherwise cut a word of the second sentence).
std::string Separator() {
    switch (VTLanguageManager::CurrentGameLanguage()) {
        case VTLanguageType::Arabic:
        case VTLanguageType::Japanese:
        case VTLanguageType::SimpleChinese:
        case VTLanguageType::TraditionalChinese:
        case VTLanguageType::Thai:
            return "\n";
        default:
            return " ";
    }
}

// The text getters return references, so their fallback has to live as long as the program.
const std::string kEmpty;

// Room kept between the line, the countdown and what stands above and below them.
constexpr float kReflowGap = 2.0f;

// The bottom and top of a child's box in its parent's space, the parent's centre at 0. Children whose anchors
// span a height take the parent's.
float BoxBottom(const Object& child, float parentHeight) {
    // Anchors count from the parent's foot, so 0.5 is taken off to put the centre at 0. In a
    // parent 200 high, a child 40 high with anchor 1, position -10 and pivot 0.5 has its bottom at
    // 100 - 10 - 20 = 70, and its top at 110.
    const float anchor = child.AnchorMin().y;
    const float height = child.Size().y;
    return (anchor - 0.5f) * parentHeight + child.AnchoredPosition().y - child.Pivot().y * height;
}

float BoxTop(const Object& child, float parentHeight) {
    return BoxBottom(child, parentHeight) + child.Size().y;
}

}  // namespace

void ItemInfoPanel::FindParts() {
    // Either node found marks the lookup as done, so the entry points may all call this and the
    // tree is searched once.
    if (_selectNode || _unselectNode) {
        return;
    }
    Object& root = GetObject();
    _container = Part<VTNode>(root, "Container");
    _selectNode = root.Find("Container/SelectNode");
    _unselectNode = root.Find("Container/UnselectNode");
    _unselectedInfo = Part<VTLocalizedText>(root, "Container/UnselectNode/Info");
    _title = Part<VTLocalizedText>(root, "Container/SelectNode/Title");
    _itemImage = Part<VTImage>(root, "Container/SelectNode/Item/ItemImage");
    _itemBubble = root.Find("Container/SelectNode/Item/Bubble");
    _itemLevel = Part<VTText>(root, "Container/SelectNode/Item/Level/LevelLabel");
    _info = Part<VTLocalizedText>(root, "Container/SelectNode/Info");
    _timer = root.Find("Container/SelectNode/Timer");
    _timeCount = Part<VTUILabel>(root, "Container/SelectNode/Timer/TimeLabel");
    _infoButton = Part<VTButton>(root, "Container/SelectNode/InfoButton");
    _sellButton = Part<ItemPriceButton>(root, "Container/SelectNode/SellButton");
    _redoButton = Part<ItemPriceButton>(root, "Container/SelectNode/RedoButton");
    _deleteButton = Part<VTButton>(root, "Container/SelectNode/DeleteButton");
    _stickButton = Part<VTButton>(root, "Container/SelectNode/StickButton");
    _accelerateButton = Part<VTButton>(root, "Container/SelectNode/AccelerateButton");
    _acceleratePrice = Part<VTUILabel>(root, "Container/SelectNode/AccelerateButton/PriceLabel");
    _accelerateVideoButton = Part<MergeInfoVideoButton>(root, "Container/SelectNode/AccelerateVideoButton");
    _unlockButton = Part<BoxUnlockButton>(root, "Container/SelectNode/UnlockButton");
    _bubbleBuyButton = Part<VTButton>(root, "Container/SelectNode/BubbleBuyButton");
    _bubblePrice = Part<VTUILabel>(root, "Container/SelectNode/BubbleBuyButton/PriceLabel");
    _videoBubbleButton = Part<MergeInfoBubbleVideoButton>(root, "Container/SelectNode/BubbleVideoButton");
    _maskLayer = root.Find("MaskLayer");
    if (_info) {
        // Reflow writes width and height together, so the template's width is kept here to be put
        // back unchanged.
        _infoWidth = _info->GetObject().SizeDelta().x;
    }
}

void ItemInfoPanel::Init() {
    FindParts();
    // Dropped before UpdateUnselectedText runs, which chooses its sentence by the item still held.
    _itemData.reset();
    StopCountdown();
    UpdateSelectedStatus(false);
    UpdateUnselectedText();
}

// The save is the host the items ask about times and locks. It can be null, and the methods that
// need it test for that.
ItemHost* ItemInfoPanel::Host() const {
    return _merge.get();
}

// Takes the save from the current user. Without a user the save is null, and the panel shows its
// unselected side.
void ItemInfoPanel::UpdatePanel(ItemPtr item, bool isOtherBoxUnlocking, bool isUndeletableSourceItem) {
    auto user = DataManager::CurrentUser();
    UpdatePanel(std::move(item), isOtherBoxUnlocking, isUndeletableSourceItem, user ? user->MergeData() : nullptr);
}

void ItemInfoPanel::UpdatePanel(ItemPtr item, bool isOtherBoxUnlocking, bool isUndeletableSourceItem,
                                std::shared_ptr<MergeData> merge) {
    FindParts();
    _itemData = std::move(item);
    _isOtherBoxUnlocking = isOtherBoxUnlocking;
    _isUndeletableSourceItem = isUndeletableSourceItem;
    _merge = std::move(merge);
    // The ad records come from the current user even when the caller passes a save of its own.
    // They are kept in fields because the buttons and the claim after a video read them later.
    auto user = DataManager::CurrentUser();
    AdData* ads = user ? user->AdData().get() : nullptr;
    _bubbleVideoAdData = ads ? ads->MergeBubbleVideoAdData() : nullptr;
    _accelerateVideoAdData = ads ? ads->MergeAccelerateVideoAdData() : nullptr;
    // Runs before the early return below, because for no item or a sealed one it writes the
    // unselected text.
    UpdateText();
    // An item at lock level Lv2 stays in _itemData but counts as not selected: the unselected side
    // shows with the sentence for sealed items.
    if (!_itemData || !Host() || _itemData->LockLevel() == ItemLockLevel::Lv2) {
        StopCountdown();
        UpdateSelectedStatus(false);
        return;
    }
    UpdateSelectedStatus(true);
    if (VTImage* image = _itemImage.Get()) {
        image->SetAtlasName(ItemRes::GetItemAtlasName(_itemData.get()));
        image->SetScale(_itemData->IsBubble() ? kBubbleScale : 1.0f);
    }
    Show(_itemBubble, _itemData->IsBubble());
    UpdateTopButtons();
    UpdateBottomButtons();
    UpdateItemTimer();
    Reflow();
}

void ItemInfoPanel::UpdateSelectedStatus(bool selected) {
    Show(_selectNode, selected);
    Show(_unselectNode, !selected);
}

void ItemInfoPanel::UpdateUnselectedText() {
    if (VTLocalizedText* text = _unselectedInfo.Get()) {
        const bool sealed = _itemData && _itemData->LockLevel() == ItemLockLevel::Lv2;
        text->SetLocalized(sealed ? "Mainmenu.info_16" : "Mainmenu.info_1", LocalizedFileTag::Merge);
    }
}

// Runs the texts of items not yet shown through the labels, then puts the shown item back. The
// item and save fields are borrowed for this, since UpdateText and Reflow read them. No button
// changes and no countdown starts.
void ItemInfoPanel::LayOutAhead(const std::vector<ItemPtr>& items, std::shared_ptr<MergeData> merge) {
    FindParts();
    ItemPtr shown = std::move(_itemData);
    std::shared_ptr<MergeData> shownMerge = std::exchange(_merge, std::move(merge));
    const Label* labels[] = {_title ? _title->GetObject().Get<Label>() : nullptr,
                             _itemLevel ? _itemLevel->GetObject().Get<Label>() : nullptr,
                             _info ? _info->GetObject().Get<Label>() : nullptr};
    for (const ItemPtr& item : items) {
        _itemData = item;
        UpdateText();
        if (_itemData && Host()) {
            // The objects still show the state of the item on screen, so what this item would show
            // is worked out from its data.
            Reflow(ShowsTimer(), ShowsBottomRow());
        }
        // Laid out after Reflow, when the info label has the box this item would give it.
        for (const Label* label : labels) {
            if (label) {
                AlertWarmer::LayOutNow(*label);
            }
        }
    }
    _itemData = std::move(shown);
    _merge = std::move(shownMerge);
    // The loop has overwritten the labels and the info box, so both are made anew for the restored
    // item. This Reflow can read the objects' visibility, which the loop left alone.
    UpdateText();
    Reflow();
}

void ItemInfoPanel::CheckRedo() {
    // Forgets the sold item if its undo button is really on screen. The parents count too: hiding
    // the select node leaves the button's own flag on, so that flag alone would not tell.
    if (_redoButton && _redoButton->GetObject().ActiveInHierarchy()) {
        Init();
        UpdateUnselectedText();
    }
}

void ItemInfoPanel::OnBoxUnlocked() {
    // Cleared first, since both refreshes below read it: a locked box loses the sentence about
    // another box, and its unlock button turns enabled.
    _isOtherBoxUnlocking = false;
    UpdateText();
    UpdateBottomButtons();
    Reflow();
}

void ItemInfoPanel::SetEnabled(bool enabled) {
    FindParts();
    // Disabling lays a mask layer over the panel, so the buttons keep their own enabled states.
    Show(_maskLayer, !enabled);
}

// ---- texts ----

bool ItemInfoPanel::IsBoxLocked() const {
    // False for anything that is not a box and when there is no host. A true answer therefore also
    // proves the type, which UpdateText relies on for its static cast.
    auto* box = dynamic_cast<BoxItemData*>(_itemData.get());
    return box && Host() && box->IsBoxLocked(*Host());
}

int ItemInfoPanel::StorePrice() const {
    return _itemData && _itemData->ItemCfg() ? _itemData->ItemCfg()->StorePrice : 0;
}

int ItemInfoPanel::SellPrice() const {
    // 0 covers a missing item or config as well as an item worth nothing; UpdateTopButtons then
    // offers deletion in place of a sale.
    return _itemData && _itemData->ItemCfg() ? _itemData->ItemCfg()->SellPrice : 0;
}

std::string ItemInfoPanel::ItemInfoText() {
    std::string text;
    // Item and host are used without a test here; UpdateText has checked both before it calls.
    for (const ItemInfoLine& line : _itemData->GetItemInfoText(*Host())) {
        const std::string part =
            line.HasValue ? VTLocalizedText::GetLocalizedStringFormat(line.Key, LocalizedFileTag::Merge, line.Value)
                          : VTLocalizedText::GetLocalizedString(line.Key, LocalizedFileTag::Merge);
        // Passed over before the separator is added, so an empty line leaves no stray space or
        // line break.
        if (part.empty()) {
            continue;
        }
        if (!text.empty()) {
            text += Separator();
        }
        text += part;
    }
    return text;
}

void ItemInfoPanel::UpdateText() {
    if (!_itemData || !Host() || _itemData->LockLevel() == ItemLockLevel::Lv2) {
        UpdateUnselectedText();
        return;
    }
    if (VTLocalizedText* title = _title.Get()) {
        title->SetLocalized(fmt::format("ItemGroup.{}", ToInt(_itemData->GetItemID())), LocalizedFileTag::Merge);
    }
    if (VTText* level = _itemLevel.Get()) {
        level->SetTextString(std::to_string(_itemData->GetItemLevel()));
    }
    VTLocalizedText* info = _info.Get();
    if (!info) {
        return;
    }
    if (_itemData->IsBubble()) {
        info->SetLocalized("Mainmenu.info_14", LocalizedFileTag::Merge);
    } else if (_itemData->IsSold()) {
        // An item with a sell price under 1 had the delete button, not the sell button, and gets a
        // sentence of its own.
        info->SetLocalized(SellPrice() < 1 ? "Mainmenu.info_5" : "Mainmenu.info_6", LocalizedFileTag::Merge);
    } else if (IsBoxLocked() && _isOtherBoxUnlocking) {
        auto* box = static_cast<BoxItemData*>(_itemData.get());
        std::string text;
        // The first sentence is optional and the top of the chain wins over full: a box that is
        // both reads info_3, the separator, then info_11.
        if (_itemData->IsMaxLevel()) {
            text = VTLocalizedText::GetLocalizedString("Mainmenu.info_3", LocalizedFileTag::Merge);
        } else if (box->IsFull()) {
            text = VTLocalizedText::GetLocalizedString("Mainmenu.info_2", LocalizedFileTag::Merge);
        }
        // A box neither full nor at the top of its chain has no first sentence: no empty line before the second.
        if (!text.empty()) {
            text += Separator();
        }
        text += VTLocalizedText::GetLocalizedString("Mainmenu.info_11", LocalizedFileTag::Merge);
        info->SetText(text);
    } else {
        info->SetText(ItemInfoText());
    }
}

// ---- buttons ----

void ItemInfoPanel::UpdateTopButtons() {
    // Needs an item, which UpdatePanel has made sure of. The first branch that fits decides, so a
    // sold item offers its undo whatever its type, and a bubble is not offered for sale.
    const ItemData& item = *_itemData;
    const ItemType type = item.GetItemType();
    bool sell = false;
    bool del = false;
    bool redo = false;
    bool info = true;
    bool stick = false;
    if (item.IsSold()) {
        redo = true;
        info = false;
    } else if (item.IsBubble()) {
        stick = true;
    } else if (item.IsLocked() || type == ItemType::Box || type == ItemType::Currency || _isUndeletableSourceItem) {
        // information only
    } else if (SellPrice() > 0) {
        sell = true;
    } else {
        del = true;
    }
    Show(_sellButton, sell);
    Show(_deleteButton, del);
    Show(_redoButton, redo);
    Show(_infoButton, info);
    Show(_stickButton, stick);
    if (sell && _sellButton) {
        _sellButton->ReloadSellPrice(SellPrice());
    }
    if (redo && _redoButton) {
        // The undo takes back what the sale gave: sold for "+6", it shows "-6". At a price of 0
        // the button stays, without icon and amount.
        _redoButton->ReloadRedoPrice(SellPrice());
    }
}

void ItemInfoPanel::HideBottomButtons() {
    Show(_accelerateButton, false);
    Show(_accelerateVideoButton, false);
    Show(_unlockButton, false);
    Show(_bubbleBuyButton, false);
    Show(_videoBubbleButton, false);
}

bool ItemInfoPanel::CanOfferVideo() const {
    // Asks whether videos may be offered at all, for this user and this app. Whether one is loaded
    // right now is the question of RequestVideo.
    auto user = DataManager::CurrentUser();
    AdData* ads = user ? user->AdData().get() : nullptr;
    auto app = DataManager::Instance() ? DataManager::SharedAppInfo() : nullptr;
    return ads && ads->IsVideoAdsActive() && app && app->IsAdSuccessCached();
}

bool ItemInfoPanel::RequestVideo() {
    // True when a video is ready now. A false answer also asks the manager to prepare one, so this
    // is not a plain query. Callers keep the answer in a show flag, and the video button stays
    // hidden while that flag is false.
    AdManager* manager = AdManager::Instance();
    if (manager && manager->IsVideoCached(true)) {
        return true;
    }
    if (manager) {
        manager->PrepareVideo();
    }
    return false;
}

void ItemInfoPanel::UpdateBottomButtons() {
    // Also reached from the countdown and from OnBoxUnlocked, hence its own test. The branches
    // hide what does not fit as well as showing what does, because the objects keep the visibility
    // the former item left them.
    if (!_itemData || !Host()) {
        return;
    }
    _showBubbleVideo = false;
    ItemData& item = *_itemData;
    if (item.IsBubble()) {
        Show(_bubbleBuyButton, true);
        if (VTUILabel* price = _bubblePrice.Get()) {
            price->SetText(fmt::format("${}", StorePrice()));
        }
        bool offered = false;
        if (VideoAdData* record = _bubbleVideoAdData.get()) {
            // Comes before the questions to the record, so they are answered on an up-to-date
            // count.
            record->CheckResetWatchedCount();
            offered = record->IsActive() && StorePrice() <= MaxBubbleVideoPrice && CanOfferVideo();
        }
        if (offered) {
            _showBubbleVideo = RequestVideo();
            UpdateVideoButton(true);
        } else {
            Show(_videoBubbleButton, false);
        }
        // UpdateVideoButton above refreshes both video buttons, so the accelerate one is hidden
        // after it, not before.
        Show(_accelerateButton, false);
        Show(_accelerateVideoButton, false);
        Show(_unlockButton, false);
        return;
    }
    if (item.IsSold()) {
        HideBottomButtons();
        return;
    }
    _showAccelerateVideo = false;
    switch (item.GetItemType()) {
        case ItemType::Source:
            // Rounded as in the countdown, so the buttons go in the same second the label reaches
            // 0.
            if (Rounded(item.CoolRemainTime(*Host())) > 0) {
                ShowBottomAccelerateButtons();
            } else {
                HideBottomButtons();
            }
            break;
        case ItemType::Box: {
            auto& box = static_cast<BoxItemData&>(item);
            // A box has three states here: locked with time running gets the accelerate buttons,
            // locked without it the unlock button, and an opened box none.
            if (box.IsBoxLocked(*Host()) && Rounded(box.CoolRemainTime(*Host())) > 0) {
                ShowBottomAccelerateButtons();
            } else if (box.IsBoxLocked(*Host())) {
                Show(_accelerateButton, false);
                Show(_accelerateVideoButton, false);
                Show(_bubbleBuyButton, false);
                Show(_videoBubbleButton, false);
                Show(_unlockButton, true);
                if (BoxUnlockButton* unlock = _unlockButton.Get()) {
                    // While another box opens, the button stays visible but grey. The time is
                    // written after this call, which puts the label's former text back while it
                    // recolours the digits.
                    unlock->SetEnabled(!_isOtherBoxUnlocking);
                    unlock->UpdateButton(box.UnlockCD());
                }
            } else {
                HideBottomButtons();
            }
            break;
        }
        case ItemType::Base:
        case ItemType::Currency:
            HideBottomButtons();
            break;
        default:
            break;
    }
}

void ItemInfoPanel::ShowBottomAccelerateButtons() {
    Show(_accelerateButton, true);
    if (VTUILabel* price = _acceleratePrice.Get()) {
        // The price is the one GetRemainSeconds last stored. When it finds another cost, it calls
        // UpdateBottomButtons and this label is written again.
        price->SetText(fmt::format("${}", _accelerateCost));
    }
    _showAccelerateVideo = false;
    if (CanOfferVideo() && GetRemainSeconds() <= MaxAccelerateLimit) {
        // Has to follow the GetRemainSeconds call in the condition, because that call clears the
        // flag.
        _showAccelerateVideo = RequestVideo();
        UpdateVideoButton(true);
    } else {
        Show(_accelerateVideoButton, false);
    }
    Show(_unlockButton, false);
    Show(_bubbleBuyButton, false);
    Show(_videoBubbleButton, false);
}

// ---- countdown ----

int64_t ItemInfoPanel::GetRemainSeconds() {
    // More than a getter: for an item that is not a bubble it also refreshes the stored price and
    // may offer the video. Without an item or a host it gives 0.
    _showAccelerateVideo = false;
    if (!_itemData || !Host()) {
        return 0;
    }
    if (_itemData->IsBubble()) {
        return Rounded(_itemData->GetBubbleRemainTime(*Host()));
    }
    const int cost = _itemData->AccelerateCost(*Host());
    if (cost != _accelerateCost) {
        // Stored before the refresh: UpdateBottomButtons can lead back into this method, which
        // then finds the cost unchanged and does not refresh again.
        _accelerateCost = cost;
        UpdateBottomButtons();
    }
    const int64_t remain = Rounded(_itemData->CoolRemainTime(*Host()));
    // Makes the offer in the second the countdown arrives at the limit. An item selected with less
    // time left gets it from ShowBottomAccelerateButtons.
    if (remain == MaxAccelerateLimit && CanOfferVideo()) {
        _showAccelerateVideo = RequestVideo();
        UpdateVideoButton(true);
    }
    return remain;
}

bool ItemInfoPanel::ShowsTimer() const {
    // Answers from the item's data, not from the objects, so LayOutAhead can ask for items that
    // are not on screen.
    if (!_itemData || !Host() || _itemData->IsSold()) {
        return false;
    }
    if (_itemData->IsBubble()) {
        return true;
    }
    if (auto* source = dynamic_cast<SourceItemData*>(_itemData.get())) {
        // Time left is not enough for a source, it must be charging too.
        return source->IsCharging() && Rounded(source->CoolRemainTime(*Host())) > 0;
    }
    if (auto* box = dynamic_cast<BoxItemData*>(_itemData.get())) {
        // The lock is asked as well, so the countdown belongs to a box still being opened.
        return box->IsBoxLocked(*Host()) && Rounded(box->CoolRemainTime(*Host())) > 0;
    }
    return false;
}

bool ItemInfoPanel::ShowsBottomRow() const {
    // Foretells whether UpdateBottomButtons would show a button, without touching one. The two
    // must agree: a state added there needs its answer here, or LayOutAhead fits the text into a
    // box of the wrong height.
    if (!_itemData || !Host() || _itemData->IsSold()) {
        return false;
    }
    if (_itemData->IsBubble()) {
        return true;  // the buy button always shows
    }
    switch (_itemData->GetItemType()) {
        case ItemType::Source:
            return Rounded(_itemData->CoolRemainTime(*Host())) > 0;
        case ItemType::Box:
            // A locked box has a button either way: unlock before its countdown, accelerate during
            // it.
            return static_cast<BoxItemData&>(*_itemData).IsBoxLocked(*Host());
        default:
            return false;
    }
}

void ItemInfoPanel::UpdateItemTimer() {
    const bool shown = ShowsTimer();
    // Switched on before the countdown starts, as the first tick runs at once and may hide it
    // again.
    Show(_timer, shown);
    if (shown) {
        StartCountdown();
    } else {
        StopCountdown();
    }
}

bool ItemInfoPanel::IsBottomRowShown() const {
    for (const char* path : {"Container/SelectNode/AccelerateButton", "Container/SelectNode/AccelerateVideoButton",
                             "Container/SelectNode/UnlockButton", "Container/SelectNode/BubbleBuyButton",
                             "Container/SelectNode/BubbleVideoButton"}) {
        if (IsShown(path)) {
            return true;
        }
    }
    return false;
}

void ItemInfoPanel::Reflow() {
    // Goes by what the objects show now, so timer and buttons must have been switched before this
    // is called.
    Reflow(_timer && _timer->ActiveSelf(), IsBottomRowShown());
}

void ItemInfoPanel::Reflow(bool timerShown, bool bottomRowShown) {
    Object* select = _selectNode.Get();
    Object* info = _info ? &_info->GetObject() : nullptr;
    if (!select || !info) {
        return;
    }
    // All heights here are in the select node's space with its centre at 0: a node 200 high
    // reaches from -100 to 100.
    const float height = select->Size().y;
    // The line starts below the plate and the top right button, whichever reaches lower.
    float top = height / 2;
    // Visibility is not asked: the sell button marks the upper edge also for items that have
    // another button there.
    for (const char* path : {"Item", "SellButton"}) {
        if (const Object* above = select->Find(path)) {
            top = std::min(top, BoxBottom(*above, height));
        }
    }
    top -= kReflowGap;
    // It ends above the bottom buttons when they show, else at the panel's foot (inside its frame).
    float bottom = -height / 2 + kPanelFoot;
    if (bottomRowShown) {
        // The unlock button stands in for the whole row and is measured even when another button
        // is the one shown.
        if (const Object* row = select->Find("UnlockButton")) {
            bottom = BoxTop(*row, height) + kReflowGap;
        }
    }
    if (Object* timer = _timer.Get(); timer && timerShown) {
        // The timer sits on whatever is below it and raises the line's lower edge. With bottom at
        // -60 and a timer 20 high, its centre goes to -50 and bottom becomes -60 + 20 + 2 = -38.
        const float timerHeight = timer->Size().y;
        timer->SetAnchoredPosition({timer->AnchoredPosition().x, bottom + timerHeight / 2});
        bottom += timerHeight + kReflowGap;
    }
    if (!bottomRowShown && !timerShown) {
        // With nothing beneath, the line could run down to the foot. The cap is measured from the
        // top, so the text stays near the plate.
        bottom = std::max(bottom, top - kInfoMaxHeight);
    }
    // With top at 40 and bottom at -60 the line is 100 high and centred at -10. If the parts leave
    // no room, the height is 0 and not negative. The position takes the label's anchor and pivot
    // to be at its middle.
    info->SetSizeDelta({_infoWidth, std::max(0.0f, top - bottom)});
    info->SetAnchoredPosition({info->AnchoredPosition().x, (top + bottom) / 2});
}

void ItemInfoPanel::StartCountdown() {
    // Ends a countdown still running, so two never tick side by side. The direct Tick fills the
    // label now; the repeating timer would do so a second later.
    StopCountdown();
    Tick();
    if (World* world = World::InstanceOrNull(); world && _itemData) {
        _countdown = world->Timers().Every(
            this, 1.0f, [this] { Tick(); }, kRepeatForever, Clock::Real);
    }
}

void ItemInfoPanel::StopCountdown() {
    _countdown.Stop();
}

void ItemInfoPanel::Tick() {
    // Copied before the call below, which may lead to a change of _itemData. The copy also keeps
    // the item alive, so a new item cannot turn up at the same address and pass for the old one.
    const ItemPtr shown = _itemData;
    const int64_t remain = GetRemainSeconds();
    if (shown != _itemData) {
        return;  // the refresh it caused showed another item
    }
    if (VTUILabel* label = _timeCount.Get()) {
        label->SetText(CommonUtil::TimeFormatting(remain, true));
    }
    // Ends cool-downs only. A bubble goes on ticking at 0, and its end is not handled in this
    // method.
    if (remain <= 0 && _itemData && !_itemData->IsBubble()) {
        StopCountdown();
        Show(_timer, false);
        UpdateBottomButtons();
        // Comes last, so the info line takes over the room the timer and buttons have given up.
        Reflow();
    }
}

// ---- actions ----

void ItemInfoPanel::SellAction() {
    // A tap without an item does nothing, here and in the other actions. They leave the item as it
    // is and raise an event with it.
    if (_itemData) {
        OnDidSellItem.Raise(_itemData);
    }
}

void ItemInfoPanel::RedoAction() {
    if (_itemData) {
        OnDidRedoItem.Raise(_itemData);
    }
}

void ItemInfoPanel::UnlockAction() {
    if (_itemData) {
        OnDidUnlockBox.Raise(_itemData);
    }
}

void ItemInfoPanel::InfoAction() {
    if (_itemData && _itemData->ItemCfg()) {
        OnDidClickInfo.Raise(_itemData->ItemCfg());
    }
}

void ItemInfoPanel::StickButtonAction() {
    if (_itemData) {
        OnDidClickStick.Raise(_itemData);
    }
}

void ItemInfoPanel::BubbleBuyAction() {
    if (_itemData) {
        // The amount sent is the one the buy button shows, both taken from StorePrice.
        OnDidBuyStick.Raise(_itemData, StorePrice());
    }
}

void ItemInfoPanel::CoinAccelerateAction() {
    if (_itemData) {
        // False marks an acceleration by coins; ClaimVideoAdReward raises the same event with true
        // after a video.
        OnDidAccelerate.Raise(_itemData, false);
    }
}

void ItemInfoPanel::VideoAccelerateAction() {
    // A tap while a video plays is dropped, as a new start would replace the item and serial the
    // running video is to be rewarded by.
    if (!_itemData || _videoPlaying) {
        return;
    }
    // Both flags are set before ShowVideoAd, which copies the bubble flag to know what the reward
    // is for. If no video starts, the flag is taken back.
    _isWatchingAccelerateVideo = true;
    _isWatchingBubbleVideo = false;
    if (!ShowVideoAd()) {
        _isWatchingAccelerateVideo = false;
    }
}

void ItemInfoPanel::VideoBubbleAction() {
    if (!_itemData || _videoPlaying) {
        return;
    }
    _isWatchingBubbleVideo = true;
    _isWatchingAccelerateVideo = false;
    if (!ShowVideoAd()) {
        _isWatchingBubbleVideo = false;
    }
}

// ---- videos ----

void ItemInfoPanel::UpdateVideoButton(bool autoCache) {
    // Refreshes both buttons, since either may still be visible from the former item; each hides
    // itself when it does not fit the present one.
    UpdateVideoBubbleButton(autoCache);
    UpdateVideoAccelerateButton(autoCache);
}

namespace {

// With a video ready the button is enabled under its watch title. Otherwise it waits disabled
// under the loading title, and the loading flag tells OnVideoDidCache that a refresh is wanted.
void RefreshVideo(AlertVideoButton& button, bool& loading, bool autoCache) {
    AdManager* manager = AdManager::Instance();
    const bool ready = manager && manager->IsVideoCached(true);
    if (ready) {
        button.ShowWatchTitle();
        loading = false;
    } else {
        button.ShowLoadingTitle();
        loading = true;
        if (autoCache && manager) {
            manager->PrepareVideo();
        }
    }
    button.SetEnabled(ready);
}

}  // namespace

void ItemInfoPanel::UpdateVideoBubbleButton(bool autoCache) {
    MergeInfoBubbleVideoButton* button = _videoBubbleButton.Get();
    if (!button) {
        return;
    }
    VideoAdData* record = _bubbleVideoAdData.get();
    if (!_itemData || !_itemData->IsBubble() || !_showBubbleVideo || !record) {
        button->GetObject().SetActive(false);
        return;
    }
    record->CheckResetWatchedCount();
    // Asked again although the offer was made earlier, since a video watched in the meantime may
    // have used up the allowance.
    if (!record->CanWatchVideoAd()) {
        button->GetObject().SetActive(false);
        return;
    }
    button->GetObject().SetActive(true);
    RefreshVideo(*button, _loadingVideoAd, autoCache);
}

void ItemInfoPanel::UpdateVideoAccelerateButton(bool autoCache) {
    MergeInfoVideoButton* button = _accelerateVideoButton.Get();
    if (!button) {
        return;
    }
    const ItemType type = _itemData ? _itemData->GetItemType() : ItemType::None;
    // Without an item the type is None, so the first part of the condition is already true and
    // IsSold is not called on null.
    if ((type != ItemType::Source && type != ItemType::Box) || !_showAccelerateVideo || _itemData->IsSold()) {
        button->GetObject().SetActive(false);
        return;
    }
    button->GetObject().SetActive(true);
    RefreshVideo(*button, _loadingVideoAd, autoCache);
}

bool ItemInfoPanel::ShowVideoAd() {
    // The panel is masked for the time of the video. A failure or the closing lifts the mask, and
    // with a World a timer lifts it after kEnableMenuDelay, so a callback that does not come
    // cannot leave the panel locked.
    DisableMenuForVideoAd();
    _videoDidCompleted = false;
    _videoPlaying = false;
    AdManager* manager = AdManager::Instance();
    // The reward belongs to the item shown now, whatever the panel shows when the video ends.
    _videoItem = _itemData;
    _videoForBubble = _isWatchingBubbleVideo;
    // Set before ShowVideo, so a callback that arrives during that call finds the start, the item
    // and the serial in place.
    _startedVideo = true;
    // A new serial makes the tickets of earlier videos void.
    ++_videoSerial;
    if (!manager || !manager->ShowVideo(true, VideoAdTicket{this, _videoSerial})) {
        _startedVideo = false;
        _videoItem.reset();
        EnableMenuForVideoAd();
        UpdateVideoButton(true);
        return false;
    }
    if (World* world = World::InstanceOrNull()) {
        _delayEnbaleMenuSequence = world->Timers().After(
            this, kEnableMenuDelay, [this] { EnableMenuForVideoAd(); }, Clock::Real);
    }
    _videoPlaying = true;
    return true;
}

void ItemInfoPanel::OnVideoDidCache() {
    // Of interest only while a button waits under its loading title. The refresh passes false, as
    // a video has just arrived and no further one need be requested.
    if (_loadingVideoAd) {
        _loadingVideoAd = false;
        UpdateVideoButton(false);
    }
}

void ItemInfoPanel::OnVideoShowFailed() {
    // Skips failures of videos this panel did not start.
    if (!_startedVideo) {
        return;
    }
    _startedVideo = false;
    _videoPlaying = false;
    // Without the item a late completion is refused by OnVideoCompleted.
    _videoItem.reset();
    EnableMenuForVideoAd();
    UpdateVideoButton(true);
}

void ItemInfoPanel::OnVideoCompleted(std::shared_ptr<AdRewardItem> reward) {
    // A reward counts once, and only while an item waits for it.
    if (!reward || reward->IsRewarded() || !_videoItem) {
        return;
    }
    // The pointer form of any_cast gives null for another type instead of throwing, so a reward
    // without this kind of ticket ends at the next test.
    const auto* ticket = std::any_cast<VideoAdTicket>(&reward->UserObject());
    if (!ticket || ticket->alert != this || ticket->serial != _videoSerial) {
        return;
    }
    // Marked now, not at the delayed claim, so the same reward reported again in between is
    // refused.
    reward->MarkRewarded();
    _videoDidCompleted = true;
    if (World* world = World::InstanceOrNull()) {
        _claimTimer = world->Timers().After(
            this, kClaimDelay, [this] { ClaimVideoAdReward(); }, Clock::Real);
    } else {
        ClaimVideoAdReward();
    }
}

bool ItemInfoPanel::IsVideoItemValid() const {
    // Judged at the claim, because the item may have changed since the video started: it may be
    // sold, out of its bubble or done cooling down. An acceleration needs time left, a bubble
    // reward needs the bubble.
    if (!_videoItem || _videoItem->IsSold()) {
        return false;
    }
    if (_videoForBubble) {
        return _videoItem->IsBubble();
    }
    return _merge && !_videoItem->IsBubble() && _videoItem->CoolRemainTime(*_merge) > 0;
}

void ItemInfoPanel::ClaimVideoAdReward() {
    const ItemPtr item = _videoItem;
    const bool bubble = _videoForBubble;
    // Has to be asked before the reset below, since it reads _videoItem.
    const bool valid = IsVideoItemValid();
    // The fields are cleared before an event is raised, so a listener that refreshes the panel or
    // starts another video does not meet this one as still pending.
    _videoItem.reset();
    _isWatchingBubbleVideo = false;
    _isWatchingAccelerateVideo = false;
    if (bubble) {
        // The watched video is counted and reported even when the item is no longer valid; the
        // event alone depends on that.
        if (VideoAdData* record = _bubbleVideoAdData.get()) {
            record->DidWatchCompleted();
            TAManager::VideoAdCompleted(
                TAEventVideoAd(static_cast<TAVideoAdScene>(kVideoSceneBubble), record->WatchedCount()));
        }
        DataManager::SaveUserData();
        if (valid) {
            OnDidWatchBubbleVideo.Raise(item);
        }
    } else {
        if (valid) {
            // Raised ahead of the save below, so what a listener changes in the user's data at
            // once is saved with it.
            OnDidAccelerate.Raise(item, true);
        }
        if (VideoAdData* record = _accelerateVideoAdData.get()) {
            record->DidWatchCompleted();
            TAManager::VideoAdCompleted(
                TAEventVideoAd(static_cast<TAVideoAdScene>(kVideoSceneAccelerate), record->WatchedCount()));
        }
        DataManager::SaveUserData();
    }
}

void ItemInfoPanel::OnVideoClosed() {
    // Remembered for the closure, which may run after kCloseDelay, when the field has long been
    // cleared.
    const bool mine = _startedVideo;
    _startedVideo = false;
    auto closed = [this, mine] {
        _videoPlaying = false;
        _isWatchingBubbleVideo = false;
        _isWatchingAccelerateVideo = false;
        EnableMenuForVideoAd();
        // After a video of this panel watched to its end, the buttons are left to the claim and
        // its listeners. In the other cases they are refreshed and may request the next video.
        if (!mine || !_videoDidCompleted) {
            UpdateVideoButton(true);
        }
    };
    if (World* world = World::InstanceOrNull()) {
        _closeTimer = world->Timers().After(this, kCloseDelay, closed, Clock::Real);
    } else {
        closed();
    }
}

void ItemInfoPanel::EnableMenuForVideoAd() {
    // Stops the delayed unmasking, so a timer left from this video cannot lift the mask during a
    // later one.
    _delayEnbaleMenuSequence.Stop();
    _menuEnabled = true;
    SetEnabled(true);
}

void ItemInfoPanel::DisableMenuForVideoAd() {
    _delayEnbaleMenuSequence.Stop();
    _menuEnabled = false;
    SetEnabled(false);
}

void ItemInfoPanel::AddAdListener() {
    AdManager* manager = AdManager::Instance();
    // The flag keeps each callback registered once. Without a manager it stays false, so the next
    // OnEnable tries again.
    if (_adListener || !manager) {
        return;
    }
    manager->AddListener(AdListenerType::VideoDidCache, this, &ItemInfoPanel::OnVideoDidCache);
    manager->AddListener(AdListenerType::VideoCacheFailed, this, &ItemInfoPanel::OnVideoCacheFailed);
    manager->AddListener(AdListenerType::VideoDidDismiss, this, &ItemInfoPanel::OnVideoClosed);
    manager->AddListener(AdListenerType::VideoShowFailed, this, &ItemInfoPanel::OnVideoShowFailed);
    manager->AddListenerVideoCompleted(this, &ItemInfoPanel::OnVideoCompleted);
    _adListener = true;
}

void ItemInfoPanel::RemoveAdListener() {
    if (!_adListener) {
        return;
    }
    // Cleared even when the manager is already gone, as there is then nothing to remove from.
    _adListener = false;
    if (AdManager* manager = AdManager::Instance()) {
        // Mirrors AddAdListener call for call. One left out here would still be called on a panel
        // that is disabled or destroyed.
        manager->RemoveListener(AdListenerType::VideoDidCache, this, &ItemInfoPanel::OnVideoDidCache);
        manager->RemoveListener(AdListenerType::VideoCacheFailed, this, &ItemInfoPanel::OnVideoCacheFailed);
        manager->RemoveListener(AdListenerType::VideoDidDismiss, this, &ItemInfoPanel::OnVideoClosed);
        manager->RemoveListener(AdListenerType::VideoShowFailed, this, &ItemInfoPanel::OnVideoShowFailed);
        manager->RemoveListenerVideoCompleted(this, &ItemInfoPanel::OnVideoCompleted);
    }
}

void ItemInfoPanel::OnEnable() {
    VTNode::OnEnable();
    AddAdListener();
}

void ItemInfoPanel::OnDisable() {
    RemoveAdListener();
    VTNode::OnDisable();
}

void ItemInfoPanel::OnDestroy() {
    // Does nothing if OnDisable has removed the listeners already, thanks to the flag.
    RemoveAdListener();
    StopCountdown();
    VTNode::OnDestroy();
}

// ---- what it shows ----

const std::string& ItemInfoPanel::TitleText() const {
    return _title ? _title->TextValue() : kEmpty;
}

const std::string& ItemInfoPanel::InfoText() const {
    return _info ? _info->TextValue() : kEmpty;
}

const std::string& ItemInfoPanel::UnselectedText() const {
    return _unselectedInfo ? _unselectedInfo->TextValue() : kEmpty;
}

const std::string& ItemInfoPanel::TimeText() const {
    return _timeCount ? _timeCount->Text() : kEmpty;
}

bool ItemInfoPanel::IsSelectedShown() const {
    return _selectNode && _selectNode->ActiveSelf();
}

bool ItemInfoPanel::IsTimerShown() const {
    return _timer && _timer->ActiveSelf();
}

bool ItemInfoPanel::IsShown(const char* path) const {
    // The path starts at the panel's own object. The found object's own flag is what counts, so a
    // button can be reported as shown while the select node above it is hidden.
    const Object* found = GetObject().Find(path);
    return found && found->ActiveSelf();
}

namespace {
const ComponentRegistrar<ItemInfoPanel> kItemInfoPanel("ItemInfoPanel", [](ComponentFields<ItemInfoPanel>& f) {
    // Templates refer to these operations by their strings, so a name changed here has to change
    // there too.
    f.Operation("SellAction", &ItemInfoPanel::SellAction)
        .Operation("RedoAction", &ItemInfoPanel::RedoAction)
        .Operation("UnlockAction", &ItemInfoPanel::UnlockAction)
        .Operation("InfoAction", &ItemInfoPanel::InfoAction)
        .Operation("StickButtonAction", &ItemInfoPanel::StickButtonAction)
        .Operation("BubbleBuyAction", &ItemInfoPanel::BubbleBuyAction)
        .Operation("CoinAccelerateAction", &ItemInfoPanel::CoinAccelerateAction)
        .Operation("VideoAccelerateAction", &ItemInfoPanel::VideoAccelerateAction)
        .Operation("VideoBubbleAction", &ItemInfoPanel::VideoBubbleAction);
});
}  // namespace

}  // namespace lb::merge
