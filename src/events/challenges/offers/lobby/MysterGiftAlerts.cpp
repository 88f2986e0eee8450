/*
 * Shows the gift ladder as a window of consecutive ranks on a winding path, where the box at the
 * record's current rank is the one to buy or claim. Boxes only raise events; the alert answers
 * them, moves the record on and then has each box slide one slot along while copies of the rewards
 * rise. A paid box goes through the store first: purchase result, lock burst, then the same claim.
 * Boxes destroy themselves when they leave the path, so delayed steps hold Handles and test them.
 * Beside this stand a plain reward popup and a lobby button that reflects the same record.
 */
#include "events/challenges/offers/lobby/MysterGiftAlerts.h"

#include <algorithm>
#include <string>

#include "data/DataManager.h"
#include "data/app/AppPurchase.h"
#include "economy/views/CurrencyPanels.h"
#include "economy/views/RewardViews.h"
#include "economy/views/SpriteInPlace.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/Tweens.h"
#include "events/challenges/offers/MysterGiftData.h"
#include "events/challenges/offers/lobby/OfferLobby.h"
#include "framework/animation/AnimationPools.h"
#include "framework/core/VTScheduler.h"
#include "framework/localization/VTLocalizedNodes.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/sound/SoundManager.h"
#include "framework/timers/TimePanel.h"
#include "framework/ui/BaseUIPanel.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTDeviceUtil.h"
#include "framework/ui/VTImage.h"
#include "framework/ui/VTRawImageWebp.h"
#include "services/store/IAPManager.h"

namespace lb {
namespace {

constexpr float kPadScale = 0.85f;
constexpr float kRowY = 125.0f;
constexpr float kFadeSeconds = 0.25f;
constexpr float kPopSeconds = 0.3f;
constexpr float kTipRise = 70.0f;
constexpr glm::vec2 kCollectedAt{8.0f, -92.0f};  // the claimed box's stamp, over its button
// Seconds from the start of the reward flight until the top bar's coin count is refreshed.
constexpr float kCoinsCountAt = 0.2f;

// A pooled effect played once at `at` in `parent`, back in its pool when it ends.
void PlayPooledEffect(AnimationType type, const char* clip, Object& parent, glm::vec2 at) {
    AnimationPools* pools = AnimationPools::Instance();
    AnimationNode* effect = pools ? pools->Spawn(type) : nullptr;
    // The effect is decoration: without a pool or a free node nothing is played and the caller
    // goes on as usual.
    if (!effect) {
        return;
    }
    Object& node = effect->GetObject();
    // A pooled node may still carry the parent, place and scale of its last use, so all of them
    // are set again before it plays.
    node.SetParent(&parent);
    node.SetLocalPosition2D(at);
    node.SetLocalScale2D(glm::vec2(1.0f));
    node.SetAsLastSibling();
    node.SetActive(true);
    effect->PlaySpineGraphic(clip, "", false, true);
}

// Tolerates a missing root, path or component by returning an empty handle, so callers test the
// handle and not each step of the lookup.
template <class T>
Handle<T> Find(Object* root, const char* path) {
    Object* o = root ? root->Find(path) : nullptr;
    return Handle<T>(o ? o->Get<T>() : nullptr);
}

void SetAlpha(Object& o, float alpha) {
    o.GetOrAdd<OpacityGroup>().SetAlpha(alpha);
}

// Hides the part at once, even when a delay is given, so it does not stand there at full size
// while waiting its turn. It ends at scale 1, whatever scale the part had before.
void PopIn(const Handle<Object>& part, float delay) {
    if (!part) {
        return;
    }
    part->SetLocalScale2D(glm::vec2(0.0f));
    SetAlpha(*part, 0.0f);
    ScaleTo(part, 1.0f, kPopSeconds).Ease(Ease::OutBack).Delay(delay);
    FadeTo(part, 1.0f, kPopSeconds).Ease(Ease::OutSine).Delay(delay);
}

void FadeOut(const Handle<Object>& part, float seconds) {
    if (part) {
        FadeTo(part, 0.0f, seconds).Ease(Ease::OutSine);
    }
}

// Turns a row's rewards into the shared objects the reward views take. The type is cast by number,
// so the two reward enumerations have to agree in their values.
std::vector<RewardPtr> RewardsOf(const events::MysterGiftCfg& row) {
    std::vector<RewardPtr> rewards;
    for (const events::Reward& r : row.Rewards) {
        rewards.push_back(std::make_shared<Reward>(static_cast<RewardType>(r.Type), r.Count));
    }
    return rewards;
}

}  // namespace

// Gives the place of reward i of n: x counts in steps, which the caller multiplies by its node
// spacing, while y is already a distance. Up to four rewards share one centred row, so three stand
// at -1, 0 and 1; more are split into two rows.
glm::vec2 MGRewardSlot(int i, int n) {
    const float fi = static_cast<float>(i);
    if (n <= 4) {
        return {fi + 0.5f - static_cast<float>(n) / 2.0f, 0.0f};
    }
    // From 5 to 12 the smaller half goes on top: 7 rewards give 3 above at -1, 0, 1 and 4 below at
    // -1.5 to 1.5. From 13 on the upper row is held at 6.
    const int upper = n >= 13 ? 6 : n / 2;
    if (i < upper) {
        return {fi - (static_cast<float>(upper) - 1.0f) / 2.0f, kRowY};
    }
    const int lower = n - upper;
    // For 13 rewards the fixed -3 equals the centred start, as the lower row then holds 7: -(7 -
    // 1) / 2 = -3.
    const float start = n >= 13 ? -3.0f : -(static_cast<float>(lower) - 1.0f) / 2.0f;
    return {start + static_cast<float>(i - upper), -kRowY};
}

// --- MGRewardAlert ---

MGRewardAlert* MGRewardAlert::Create(std::vector<RewardPtr> rewards) {
    // The callback refers to the parameter and moves the list out of it, so it has to run within
    // this call and only once.
    return BuildAlert<MGRewardAlert>(kAddress, {}, [&](MGRewardAlert& alert) { alert.Init(std::move(rewards)); });
}

MGRewardAlert* MGRewardAlert::Create(World& world, std::vector<RewardPtr> rewards) {
    return BuildAlert<MGRewardAlert>(world, kAddress, {},
                                     [&](MGRewardAlert& alert) { alert.Init(std::move(rewards)); });
}

void MGRewardAlert::Init(std::vector<RewardPtr> rewards) {
    VTAlertBase::Init();
    // With both shortcuts off, neither the back key nor a tap outside closes the popup past
    // OnAlertClicked, which is where the claim is raised.
    AlertOptions().KeyBackCloseAlert = false;
    AlertOptions().TouchOutsideClose = false;
    _rewards = std::move(rewards);
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    if (!c) {
        return;
    }
    _shine = Handle<Object>(c->Find("Shine"));
    _title = Handle<Object>(c->Find("Title"));
    _message = Handle<Object>(c->Find("Message"));
    _tapToContinue = Handle<Object>(c->Find("TapToContinue"));
    _rewardContainer = Handle<Object>(c->Find("RewardContainer"));
    if (VTText* title = Find<VTText>(c, "Title/TitleLabel").Get()) {
        title->SetTextString(VTLocalizedText::GetLocalizedString(RewardAlert::kTitleKey, LocalizedFileTag::Common));
    }
    if (_message) {
        _message->SetActive(false);
    }
    if (!_rewardContainer) {
        return;
    }
    // The template's own reward nodes are all hidden first and then used up in order. With 4 of
    // them and 6 rewards, 2 more are created; with 2 rewards, the other 2 stay hidden.
    std::vector<RewardNode*> reusable;
    _rewardContainer->GetAllInChildren(reusable, true);
    for (RewardNode* node : reusable) {
        node->GetObject().SetActive(false);
    }
    _rewardNodes.clear();
    const int n = static_cast<int>(_rewards.size());
    for (int i = 0; i < n; ++i) {
        RewardNode* node = i < static_cast<int>(reusable.size()) ? reusable[static_cast<std::size_t>(i)] : nullptr;
        if (!node) {
            node = RewardNode::Create(GetWorld(), _rewards[static_cast<std::size_t>(i)]);
            if (!node) {
                // A node that can't be built leaves its slot empty; the others keep their places,
                // since these follow from i and n.
                continue;
            }
            node->GetObject().SetParent(_rewardContainer.Get(), false);
        }
        node->GetObject().SetActive(true);
        node->Reload(_rewards[static_cast<std::size_t>(i)], true);
        node->SetScale(kNodeScale);
        // The step is taken after Reload has filled the node with its reward. A slot of -1.5 with
        // a step of 200 lands at x = -300.
        const float step = node->Width() + kGap;
        const glm::vec2 slot = MGRewardSlot(i, n);
        node->SetPosition2D({slot.x * step, slot.y});
        _rewardNodes.emplace_back(node);
    }
}

// Init hides the message, so this is what brings it up. Call it before the popup shows:
// PlayShowAnimation pops in the message only if it is active by then.
void MGRewardAlert::SetMessage(const char* key, LocalizedFileTag file, bool show) {
    if (!_message) {
        return;
    }
    if (auto* text = _message->Get<VTLocalizedText>()) {
        text->SetLocalized(key, file);
    }
    _message->SetActive(show);
}

float MGRewardAlert::AlertContainerScale() const {
    return VTDeviceUtil::IsPadResolution() ? kPadScale : 1.0f;
}

void MGRewardAlert::PlayShowAnimation(AlertAnimation) {
    ShowShadowLayer();
    PopIn(_title, 0.0f);
    PopIn(_shine, 0.0f);
    PopIn(_rewardContainer, 0.0f);
    if (_message && _message->ActiveSelf()) {
        PopIn(_message, 0.05f);
    }
    PopIn(_tapToContinue, 0.2f);
    SoundManager::PlayEffect(SoundEffect::Reward);
    // The last part starts at 0.2 and takes 0.3 seconds, so everything is in place at 0.5, before
    // the popup counts as shown and OnAlertClicked accepts a tap.
    Timers().After(this, 0.65f, [this] { AlertDidShow(); });
}

void MGRewardAlert::PlayDismissAnimation(AlertAnimation) {
    DismissShadowLayer();
    for (const Handle<Object>& part : {_title, _message, _tapToContinue, _shine, _rewardContainer}) {
        FadeOut(part, kFadeSeconds);
    }
    // Slightly longer than the 0.25 second fade, so the parts are gone from sight before the
    // dismissal is completed.
    Timers().After(this, 0.3f, [this] { AlertDidDismiss(); });
}

void MGRewardAlert::OnAlertClicked() {
    if (!IsDidShow() || IsDismissing() || _claimed) {
        return;
    }
    // Set before the event goes out, so a second tap or a listener that calls back in can't claim
    // again.
    _claimed = true;
    if (!OnClaimRewards.IsEmpty()) {
        const float scale = Container() ? Container()->GetObject().LocalScale().x : 1.0f;
        // Raised before Dismiss, while the reward nodes are still in full view for a listener that
        // wants to start from them.
        OnClaimRewards.Raise(_rewardNodes, 2.0f * scale);
    }
    Dismiss();
}

// --- GiftButton ---

void GiftButton::Init(bool locked, const IAPProductPtr& product) {
    Object& self = GetObject();
    // The children are looked up on the first call only. Init runs again on the same button when
    // its box is unlocked, and then just the state changes.
    if (!_lockImage) {
        _lockImage = Handle<Object>(self.Find("LockImage"));
        _priceLabel = Find<VTText>(&self, "PriceLabel");
        _freeLabel = Find<VTText>(&self, "FreeLabel");
    }
    _product = product;
    // Three faces come out of this: locked with a product shows the price, unlocked with a product
    // shows Claim, and no product shows Free, with the lock still on it if the box is locked.
    const bool showPrice = locked && product;
    if (_lockImage) {
        _lockImage->SetActive(locked);
    }
    if (_priceLabel) {
        _priceLabel->GetObject().SetActive(showPrice);
    }
    if (_freeLabel) {
        _freeLabel->GetObject().SetActive(!showPrice);
        const char* key = !locked && product ? "Common.Claim" : "Common.Free";
        _freeLabel->SetTextString(VTLocalizedText::GetLocalizedString(key, LocalizedFileTag::Common));
    }
    PriceReload();
}

// Reads the price from the product anew, so it can be called again once the store has delivered
// its prices; a button without a product is left alone.
void GiftButton::PriceReload() {
    if (_priceLabel && _product) {
        _priceLabel->SetTextString(_product->Price());
    }
}

bool GiftButton::IsLockShown() const {
    return _lockImage && _lockImage->ActiveSelf();
}

bool GiftButton::IsPriceShown() const {
    return _priceLabel && _priceLabel->GetObject().ActiveSelf();
}

void GiftButton::HideLock() {
    if (_lockImage) {
        _lockImage->SetActive(false);
    }
}

// --- MysterGiftBox ---

// The path winds from the top corner the line is read from (the left, the right in Arabic) across, down the far
// side and back along the bottom; slot 6 waits off the bottom row's end for the box that joins.
glm::vec2 MysterGiftBox::SlotPosition(int slot) {
    constexpr glm::vec2 kSlots[] = {{-430, 53}, {0, 53}, {430, 53}, {430, -337}, {0, -337}, {-430, -337}, {-645, -337}};
    // A slot outside 0 to 6 falls back to the path's first column, on the upper row for values up
    // to 2 and on the lower row above that, so the table is never read out of range.
    const glm::vec2 at = slot >= 0 && slot <= 6 ? kSlots[slot] : glm::vec2{-430.0f, slot <= 2 ? 53.0f : -337.0f};
    return {at.x * VTMirrorForArabic::Along(), at.y};
}

// Keeps a bare pointer to the record, which must therefore outlive the box; of the row, only the
// rank, the rewards and the product are taken over.
void MysterGiftBox::Init(events::MysterGiftData& record, const events::MysterGiftCfg& row, int slot) {
    _record = &record;
    _slot = slot;
    _rank = row.Rank;
    _rewards = RewardsOf(row);
    Object& self = GetObject();
    _bg1 = Handle<Object>(self.Find("Bg1"));
    _bg2 = Handle<Object>(self.Find("Bg2"));
    _rewardNodes = Handle<Object>(self.Find("RewardNodes"));
    _check = Handle<Object>(self.Find("Check"));
    _button = Find<GiftButton>(&self, "GiftButton");
    if (_rewardNodes) {
        // One reward 0.7, two 0.65 and 140 apart, three or more 0.5, side by side, the first where the line is
        // read from.
        const std::size_t n = _rewards.size();
        const float scale = n == 1 ? 0.7f : n == 2 ? 0.65f : 0.5f;
        int i = 0;
        for (const RewardPtr& reward : _rewards) {
            RewardNode* node = RewardNode::Create(GetWorld(), reward);
            if (!node) {
                continue;
            }
            node->GetObject().SetParent(_rewardNodes.Get(), false);
            node->Reload(reward, true);
            node->SetScale(scale);
            const float step = n == 2 ? 140.0f : node->Width() * scale + 10.0f;
            // Centres the row around 0: two rewards get places -0.5 and 0.5, which at 140 apart
            // means x = -70 and 70.
            const float place = static_cast<float>(i) - (static_cast<float>(n) - 1.0f) / 2.0f;
            node->SetPosition2D({place * step * VTMirrorForArabic::Along(), 0.0f});
            ++i;
        }
    }
    IAPManager* store = IAPManager::Instance();
    // Stays null for a free row, and also when the store or the product is not there; ButtonAction
    // then has nothing to offer for sale.
    _product = !row.IsFree() && store ? store->GetProduct(static_cast<IAPProductID>(row.ProductID)) : nullptr;
    // A snapshot: the record may move on while the box is on screen, and the flag is read again
    // only in PlayUnlockAnimation.
    _isLocked = record.IsLocked(_rank);
    const bool claimed = record.IsClaimed(_rank);
    if (_check) {
        _check->SetActive(claimed);
    }
    if (_button) {
        _button->GetObject().SetActive(!claimed);
        // A claimed box shows its stamp in place of the button, so the button gets neither a face
        // nor a click listener.
        if (!claimed) {
            _button->Init(_isLocked, _product);
            _button->OnClickedEvent.Add(this, [this] { ButtonAction(); });
        }
    }
    // Ranks still ahead wear the second background; the current one and those already claimed wear
    // the first. PlayUnlockAnimation fades from one to the other when a box's turn comes.
    const bool later = _rank > record.Rank();
    if (_bg1) {
        _bg1->SetActive(!later);
        VTImage* gift = _product ? Find<VTImage>(_bg1.Get(), "Icon").Get() : nullptr;
        if (gift) {
            SetSpriteInPlace(*gift, kPaidGiftSprite);
        }
    }
    if (_bg2) {
        _bg2->SetActive(later);
    }
}

// The pointers belong to the box's own tree, so use them at once and don't keep them: the box may
// be destroyed after the next claim.
std::vector<RewardNode*> MysterGiftBox::RewardNodes() const {
    std::vector<RewardNode*> nodes;
    if (_rewardNodes) {
        _rewardNodes->GetAllInChildren(nodes, true);
    }
    return nodes;
}

void MysterGiftBox::ButtonAction() {
    if (!_record) {
        return;
    }
    // The order of the tests matters. With rank 5 current, a tap on 7 gives the hint even if 7 is
    // a paid box, so a purchase can't start ahead of its turn; box 5 is then either sold, if
    // locked with a product, or claimed.
    if (_rank > _record->Rank()) {
        OnShowHint.Raise(GetObject().LocalPosition2D().y);
    } else if (_isLocked && _product) {
        OnPurchaseProduct.Raise(_product);
    } else if (_rank == _record->Rank() && _record->CanClaimReward()) {
        PlayClaimAnimation();
        OnClaimReward.Raise();
    }
}

void MysterGiftBox::PriceReload() {
    if (_button) {
        _button->PriceReload();
    }
}

void MysterGiftBox::PlayClaimAnimation() {
    if (!_button) {
        return;
    }
    // The button shrinks away first and the stamp follows when it is gone. Handles are captured
    // because the box can be destroyed before the callback runs.
    Handle<Object> button(&_button->GetObject());
    Handle<Object> check = _check;
    Handle<Object> box(&GetObject());
    ScaleTo(button, 0.0f, 0.25f).Ease(Ease::OutSine).RealTime().Then(this, [check, box] {
        if (check) {
            // PopIn sets scale and opacity to 0 before the stamp is activated, so it doesn't flash
            // up at full size.
            PopIn(check, 0.0f);
            check->SetActive(true);
        }
        if (box) {
            PlayPooledEffect(AnimationType::MGCollected, "Collected", *box, kCollectedAt);
        }
    });
}

void MysterGiftBox::PlayUnlockAnimation() {
    // Drawn last among its siblings, the box stays above its neighbours while all of them slide.
    GetObject().SetAsLastSibling();
    if (_bg1) {
        _bg1->SetActive(true);
        SetAlpha(*_bg1, 0.0f);
        FadeTo(_bg1, 1.0f, 0.3f).Ease(Ease::OutSine).Delay(kMoveDelay).RealTime();
    }
    if (_bg2) {
        Handle<Object> bg2 = _bg2;
        FadeTo(bg2, 0.0f, 0.3f).Ease(Ease::InSine).Delay(kMoveDelay).RealTime().Then(this, [bg2] {
            if (bg2) {
                bg2->SetActive(false);
            }
        });
    }
    if (_record) {
        // The alert has already moved the record on, so this reads the box's state as the current
        // rank. Only a box that is still locked is redrawn here; an open one keeps its old lock
        // until UnlockEffect bursts it.
        _isLocked = _record->IsLocked(_rank);
        if (_button && _isLocked) {
            _button->Init(_isLocked, _product);
        }
    }
}

// Gives an open box its claimable face. For a box just bought the flag is still true, so this does
// nothing and HideLock alone removes the lock.
void MysterGiftBox::ShowUnlocked() {
    if (_button && !_isLocked) {
        _button->Init(false, _product);
    }
}

void MysterGiftBox::PlayMoveAnimation() {
    // Rank minus slot is the rank in the first slot, the same for each box shown. With six shown,
    // rank 9 in slot 2 means 7 comes first and 7 + 6 - 1 = 12 last; once that last one reaches
    // MaxRank, the window stands still.
    if (_rank - _slot + events::MysterGiftCfg::MaxDisplay - 1 >= events::MysterGiftCfg::MaxRank) {
        return;
    }
    Handle<Object> self(&GetObject());
    // The box in the first slot has nowhere to go, so it shrinks and destroys itself; the alert
    // takes it off its list in the same claim.
    if (_slot == 0) {
        ScaleTo(self, 0.0f, 0.3f).Ease(Ease::OutSine).Delay(kMoveDelay).RealTime().Then(this, [self] {
            if (self) {
                self->Destroy();
            }
        });
        _slot = -1;
        return;
    }
    const int from = _slot;
    _slot -= 1;
    // The slot number changes at once and the move follows after a delay, so code that reads the
    // slot meanwhile sees the destination.
    MoveTo(self, SlotPosition(_slot), kMoveSeconds).Ease(Ease::InOutSine).Delay(kMoveDelay).RealTime();
    // The box that joins from the waiting slot grows from nothing as it moves into the last
    // visible one.
    if (from == 6) {
        self->SetLocalScale2D(glm::vec2(0.0f));
        ScaleTo(self, 1.0f, 0.3f).Ease(Ease::InOutSine).Delay(kMoveDelay).RealTime();
    }
}

// --- MysterGiftTip ---

void MysterGiftTip::ShowAction(float y) {
    Handle<Object> self(&GetObject());
    // Ends a hint that is still running; otherwise the old and the new sequence would both drive
    // the tip's opacity and height.
    KillSequence();
    self->SetActive(true);
    SetAlpha(*self, 0.0f);
    // The height comes from the tapped box, which shares the tip's parent, so its local y can be
    // used as it is.
    self->SetLocalPosition2D({self->LocalPosition2D().x, y});
    Sequence(this)
        .Append(FadeTo(self, 1.0f, 0.3f).Ease(Ease::OutSine))
        .Join(MoveYTo(self, y + kTipRise, 0.4f).Ease(Ease::Linear))
        .AppendInterval(0.8f)
        .Append(FadeTo(self, 0.0f, 0.3f).Ease(Ease::OutSine))
        .Then([self] {
            if (self) {
                self->SetActive(false);
            }
        })
        .RealTime();
}

// Stops every tween tied to the tip. The closing step that hides it may then not run, which is why
// ShowAction sets activity, opacity and place from scratch.
void MysterGiftTip::KillSequence() {
    KillTweens(this);
}

// --- MysterGiftAlert ---

MysterGiftAlert* MysterGiftAlert::Create() {
    return BuildAlert<MysterGiftAlert>(kAddress, {kAtlas, kCommonAtlas}, [](MysterGiftAlert& alert) { alert.Init(); });
}

MysterGiftAlert* MysterGiftAlert::Create(World& world) {
    return BuildAlert<MysterGiftAlert>(world, kAddress, {kAtlas, kCommonAtlas},
                                       [](MysterGiftAlert& alert) { alert.Init(); });
}

void MysterGiftAlert::LoadResources() {
    LoadSpriteAtlas(kAtlas);
    LoadSpriteAtlas(kCommonAtlas);  // the count-down's clock and unit words
}

void MysterGiftAlert::Init() {
    VTAlertBase::Init();
    _record = offer_lobby::MysterGift();
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    // Without a container or a record the popup stays empty, and the methods further down test
    // _record again for that reason.
    if (!c || !_record) {
        return;
    }
    _giftBoxGroup = Handle<Object>(c->Find("GiftBoxGroup"));
    _titleBg = Find<VTRawImageWebp>(c, "TitleBg");
    _belt = Find<VTRawImageWebp>(c, "Belt");
    if (_titleBg) {
        _titleBg->ReloadWebpTextureSync(kTitleBgPicture);
        // the ribbon runs behind the title plate, its tails showing on both sides
        if (Object* plate = c->Find("TitlePlate")) {
            _titleBg->GetObject().SetSiblingIndex(plate->SiblingIndex());
        }
    }
    if (_belt) {
        _belt->ReloadWebpTextureSync(kBeltPicture);
    }
    _tip = Find<MysterGiftTip>(c, "GiftBoxGroup/MysterGiftTip");
    if (_tip) {
        _tip->GetObject().SetActive(false);
    }
    _topUIPanel = Find<BaseUIPanel>(&GetObject(), "TopUI");
    _coinPanel = Find<CoinPanel>(&GetObject(), "TopUI/CoinPanel");
    if (CoinPanel* coins = _coinPanel.Get()) {
        coins->Init();
        coins->SetInteractable(false);
    }
    if (BaseUIPanel* bar = _topUIPanel.Get()) {
        bar->Init();
        if (VTDeviceUtil::IsPadResolution()) {
            bar->SetUIPanelScale(AlertContainerScaleForPad);
        }
        bar->HiddenUI(false);  // it slides in with the popup
    }
    _timePanel = Find<TimePanel>(c, "TimePanel");
    if (_timePanel) {
        _timePanel->Init();
        events::MysterGiftData* record = _record;
        // The panel asks the record for the time left through a bare pointer, so the record has to
        // live at least as long as the panel.
        _timePanel->OnGetRemainSeconds = [record] { return record->GetRemainSeconds(); };
        _timePanel->StartUpdateTime();
    }
    // Normally the current rank comes first. Near the end the window is pinned so that its last
    // slot holds MaxRank, and the current rank may then sit in a later slot.
    const int first =
        _record->IsFinal() ? events::MysterGiftCfg::MaxRank - events::MysterGiftCfg::MaxDisplay + 1 : _record->Rank();
    for (int slot = 0; slot < events::MysterGiftCfg::MaxDisplay; ++slot) {
        CreateGiftBox(first + slot, slot);
    }
}

// Builds one box, places it and connects its three events. A rank without a row gives null and no
// box. New boxes go to the end of the list, which keeps it in rank order, as the removal in
// OnClaimRewards expects.
MysterGiftBox* MysterGiftAlert::CreateGiftBox(int rank, int slot) {
    const events::MysterGiftCfg* row = _record ? _record->GetMysterGiftCfg(rank) : nullptr;
    if (!row || !_giftBoxGroup) {
        return nullptr;
    }
    auto* box = BuildFromTemplate<MysterGiftBox>(GetWorld(), _giftBoxGroup.Get(), MysterGiftBox::kAddress);
    if (!box) {
        return nullptr;
    }
    box->Init(*_record, *row, slot);
    box->GetObject().SetLocalPosition2D(MysterGiftBox::SlotPosition(slot));
    box->OnShowHint.Add(this, [this](float y) {
        if (_tip) {
            _tip->GetObject().SetAsLastSibling();
            _tip->ShowAction(y);
        }
    });
    box->OnPurchaseProduct.Add(this, [this](const IAPProductPtr& product) {
        // Disabling the alert during a claim thus also keeps a purchase from starting until the
        // boxes have settled.
        if (IsEnabled() && IsDidShow() && !IsDismissing()) {
            Buy(product, TAPayScene::MysterGift);
        }
    });
    Handle<MysterGiftBox> handle(box);
    box->OnClaimReward.Add(this, [this, handle] {
        if (handle) {
            OnClaimRewards(*handle);
        }
    });
    _giftBoxesList.emplace_back(box);
    return box;
}

CoinPanel* MysterGiftAlert::Coins() const {
    return _coinPanel.Get();
}

// Returns null when the rank is not on display, for instance past the end of the ladder; handles
// of destroyed boxes are skipped.
MysterGiftBox* MysterGiftAlert::BoxOfRank(int rank) const {
    for (const Handle<MysterGiftBox>& box : _giftBoxesList) {
        if (box && box->Rank() == rank) {
            return box.Get();
        }
    }
    return nullptr;
}

void MysterGiftAlert::OnClaimRewards(MysterGiftBox& claimed) {
    // Only the current rank can be claimed. After DidClaimRewards has moved the record on, a
    // repeated call for the same box ends here.
    if (!_record || claimed.Rank() != _record->Rank()) {
        return;
    }
    SetEnabled(false);
    if (!_record->IsFinal()) {
        // Done before DidClaimRewards, because the new rank counts from the old one: with six
        // boxes showing 7 to 12, claiming 7 adds 7 + 6 = 13 in the waiting slot.
        CreateGiftBox(_record->Rank() + events::MysterGiftCfg::MaxDisplay, 6);
    }
    _record->DidClaimRewards();
    const int current = _record->Rank();
    PlayRewards(claimed);
    if (MysterGiftBox* next = BoxOfRank(current)) {
        next->PlayUnlockAnimation();
        // An open box has its lock burst a little later, when the slide is under way; a paid one
        // keeps lock and price until it is bought.
        if (!next->IsLocked()) {
            Handle<MysterGiftBox> box(next);
            Timers().After(
                this, kUnlockEffectAt,
                [this, box] {
                    if (box) {
                        UnlockEffect(*box);
                    }
                },
                Clock::Real);
        }
    }
    for (const Handle<MysterGiftBox>& box : _giftBoxesList) {
        if (box) {
            box->PlayMoveAnimation();
        }
    }
    // The list is too long only when a box has joined. Its front is then the claimed box, already
    // shrinking away by itself: 7 to 13 becomes 8 to 13.
    if (_giftBoxesList.size() > static_cast<std::size_t>(events::MysterGiftCfg::MaxDisplay)) {
        _giftBoxesList.erase(_giftBoxesList.begin());
    }
    Timers().After(
        this, kClaimLockSeconds, [this] { SetEnabled(true); }, Clock::Real);
}

// The claimed box's rewards rise out of it: copies in the container, each popping up, floating and fading.
void MysterGiftAlert::PlayRewards(MysterGiftBox& box) {
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    if (!c) {
        return;
    }
    std::vector<RewardNode*> nodes = box.RewardNodes();
    // The copies live in the container and not in the box, so the box's place is converted to the
    // container's coordinates; this also lets them outlast the box.
    const glm::vec2 at = c->WorldToLocal(box.GetObject().WorldPosition());
    const float n = static_cast<float>(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const float b = static_cast<float>(i + 1);
        Object& copy = nodes[i]->GetObject().Clone(c);
        Handle<Object> node(&copy);
        const float scale = nodes[i]->GetObject().LocalScale().x;
        // in the order the box shows them
        copy.SetLocalPosition2D(
            {at.x + (b * 400.0f / (n + 1.0f) - 200.0f) * VTMirrorForArabic::Along(), at.y + 200.0f});
        copy.SetLocalScale2D(glm::vec2(0.0f));
        SetAlpha(copy, 0.0f);
        const float wait = (b - 1.0f) * 0.1f;
        // Each copy starts 0.1 seconds after the one before. Popping up and holding take 0.8
        // seconds, the rise another 0.5, and the fade set in at 1.0 lasts 0.3, so rise and fade
        // end together at 1.3.
        Sequence(this)
            .AppendInterval(wait)
            .Append(ScaleTo(node, scale, 0.4f).Ease(Ease::OutBack))
            .Join(FadeTo(node, 1.0f, 0.15f).Ease(Ease::OutSine))
            .AppendInterval(0.4f)
            .Append(MoveBy(node, {0.0f, 150.0f}, 0.5f).Ease(Ease::InSine))
            .Insert(wait + 1.0f, FadeTo(node, 0.0f, 0.3f).Ease(Ease::InSine))
            .Then([node] {
                if (node) {
                    node->Destroy();
                }
            })
            .RealTime();
    }
    Timers().After(
        this, 0.1f, [] { SoundManager::PlayEffect(SoundEffect::Reward2); }, Clock::Real);
    // The box's coins, already paid, count up on the top bar.
    Timers().After(
        this, kCoinsCountAt,
        [this] {
            if (CoinPanel* coins = _coinPanel.Get()) {
                coins->UpdatedCoins();
            }
        },
        Clock::Real);
}

// The lock bursts off a box that may now be claimed.
void MysterGiftAlert::UnlockEffect(MysterGiftBox& box) {
    if (GiftButton* button = box.Button()) {
        if (Object* lock = button->LockImage()) {
            PlayPooledEffect(AnimationType::MGUnlocked, "Unlocked", button->GetObject(), lock->LocalPosition2D());
        }
        // Order counts: ShowUnlocked first redraws an open box's button with its new label, then
        // HideLock covers the bought box, which ShowUnlocked leaves as it was.
        box.ShowUnlocked();
        button->HideLock();
        Handle<Object> self(&button->GetObject());
        Sequence(this)
            .Append(ScaleTo(self, 1.15f, 0.15f).Ease(Ease::OutSine))
            .Append(ScaleTo(self, 1.0f, 0.2f).Ease(Ease::InOutSine))
            .RealTime();
    }
}

void MysterGiftAlert::HandlePurchaseCompleted(const IAPTransactionPtr& transaction) {
    if (!transaction) {
        return;
    }
    const int id = transaction->ProductID;
    // A purchase that can't be presented right now, or that is no gift, goes to the pending list
    // and is not shown here.
    if (!IsDidShow() || IsDismissing() || OpenPurchaseAlert() || !IAPProductRanges::IsMysterGift(id)) {
        if (auto purchases = DataManager::SharedAppPurchase()) {
            purchases->AddPendingTransaction(transaction);  // a gift box stays marked on the record
        }
        return;
    }
    const events::MysterGiftCfg* row = _record ? _record->GetCurrentMysterGiftCfg() : nullptr;
    if (row && row->ProductID == id) {
        ShowBoughtBox();
    }
}

// The bought box: its result, then its lock bursts and it is claimed.
void MysterGiftAlert::ShowBoughtBox() {
    // Reached both from a purchase completed in the open popup and from AlertDidShow, when the
    // current box was already paid for.
    const events::MysterGiftCfg* row = _record ? _record->GetCurrentMysterGiftCfg() : nullptr;
    if (!row || row->IsFree()) {
        return;
    }
    ShowPurchaseResult(static_cast<IAPProductID>(row->ProductID), true, {}, [this] {
        // Runs only after the result has been shown, so the current box is looked up again. One
        // that is not locked is left to its own button.
        MysterGiftBox* box = _record ? BoxOfRank(_record->Rank()) : nullptr;
        if (!box || !box->IsLocked()) {
            return;
        }
        // Blocks taps while the lock bursts; the timer started by OnClaimRewards enables the alert
        // again.
        SetEnabled(false);
        UnlockEffect(*box);
        Handle<MysterGiftBox> handle(box);
        Timers().After(this, MysterGiftBox::kMoveDelay, [this, handle] {
            if (handle) {
                handle->PlayClaimAnimation();
                OnClaimRewards(*handle);
            }
        });
    });
}

void MysterGiftAlert::AlertDidShow() {
    VTAlertBase::AlertDidShow();  // no pending purchases are taken here
    const events::MysterGiftCfg* row = _record ? _record->GetCurrentMysterGiftCfg() : nullptr;
    // Picks up a gift that was paid for but not yet claimed, such as one whose purchase finished
    // while the popup was closed.
    if (row && !row->IsFree() && _record->IsDidPurchase()) {
        ShowBoughtBox();
    }
}

void MysterGiftAlert::HandlePricesCompleted() {
    for (const Handle<MysterGiftBox>& box : _giftBoxesList) {
        if (box) {
            box->PriceReload();
        }
    }
}

void MysterGiftAlert::PlayShowAnimation(AlertAnimation animation) {
    OfferPurchaseAlert::PlayShowAnimation(animation);
    if (BaseUIPanel* bar = _topUIPanel.Get()) {
        bar->ShowUI(true, 0.0f);
    }
}

void MysterGiftAlert::PlayDismissAnimation(AlertAnimation animation) {
    OfferPurchaseAlert::PlayDismissAnimation(animation);
    if (BaseUIPanel* bar = _topUIPanel.Get()) {
        bar->HiddenUI(true, 0.0f);
    }
}

void MysterGiftAlert::Dismiss(AlertAnimation animation) {
    // Stops the hint first, so it doesn't keep animating while the popup goes away.
    if (_tip) {
        _tip->KillSequence();
    }
    OfferPurchaseAlert::Dismiss(animation);
}

// --- MysterGiftButton ---

MysterGiftButton* MysterGiftButton::Create(World& world) {
    return BuildFromTemplate<MysterGiftButton>(world, nullptr, kAddress, {},
                                               [](MysterGiftButton& button) { button.Init(); });
}

// Shows the reminder while the current gift can be claimed, and the time left in place of a title.
void MysterGiftButton::UpdateMenuItem() {
    events::MysterGiftData* record = offer_lobby::MysterGift();
    if (record && record->CanClaimReward()) {
        ShowReminder();
    } else {
        HiddenReminder();
    }
    ShowTimeLabel();
    HiddenTitleLabel();
}

int MysterGiftButton::GetRemainSeconds() {
    events::MysterGiftData* record = offer_lobby::MysterGift();
    return record ? record->GetRemainSeconds() : 0;
}

namespace {

// These objects register at program start. The strings are the names the components are known by,
// so they have to stay in step with the templates when a class is renamed.
const ComponentRegistrar<MGRewardAlert> kMGRewardAlert("MGRewardAlert");
const ComponentRegistrar<GiftButton> kGiftButton("GiftButton");
const ComponentRegistrar<MysterGiftBox> kMysterGiftBox("MysterGiftBox");
const ComponentRegistrar<MysterGiftTip> kMysterGiftTip("MysterGiftTip");
const ComponentRegistrar<MysterGiftAlert> kMysterGiftAlert("MysterGiftAlert", [](ComponentFields<MysterGiftAlert>& f) {
    f.Operation("CloseButtonAction", &MysterGiftAlert::CloseButtonAction);
});
const ComponentRegistrar<MysterGiftButton> kMysterGiftButton("MysterGiftButton",
                                                             offer_lobby::ButtonFields<MysterGiftButton>);

}  // namespace
}  // namespace lb
