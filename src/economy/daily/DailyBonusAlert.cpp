/*
 * Runs the daily sign-in popup: the day cells, a monthly bar with gift buttons, and the reveal and
 * claim of today's reward. UpdateDailyStatus redraws them from the shared record and picks either
 * the claim button or the countdown. A due day not yet revealed goes through a timed chain,
 * ShowTodayReward, UpdateProgress, UpdateProgressDone and RevealDone, with touches disabled.
 * ClaimAction then pays the day, hands the reward nodes to listeners and closes the popup. Each
 * path that leaves the chain has to enable touches again.
 */
#include "economy/daily/DailyBonusAlert.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/config/DataConfig.h"
#include "data/user/UserData.h"
#include "economy/ServerClock.h"
#include "economy/daily/DailyBonusCfg.h"
#include "economy/daily/DailyBonusData.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/core/Diagnostics.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/TrailRenderer.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "framework/animation/AnimationPools.h"
#include "framework/localization/VTLanguage.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/sound/SoundManager.h"
#include "framework/text/CommonUtil.h"
#include "framework/ui/AlertPieces.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTDeviceUtil.h"
#include "services/analytics/TAEvents.h"
#include "services/analytics/TAManager.h"

namespace lb {
namespace {

// Counts of signed days in the month at which a gift is due. GiftBoxIndex adds 2 to the position
// in this list, so the order decides which box is drawn, and the loop bound of 4 there must match
// the length.
constexpr int kGiftDays[] = {8, 15, 22, 30};
constexpr float kShakeStep = 0.03f;
// Local positions, not increments: the effect sits at the origin and moves to each in turn, 11
// steps of 0.03 s or 0.33 s in all. The last entry is the origin, so it ends where it began.
constexpr glm::vec2 kShake[] = {{0, 3.3f},     {2.5f, 3.3f},   {2.5f, -0.8f}, {2.5f, 7.4f},
                                {-1.7f, 2.5f}, {-1.7f, -2.5f}, {0.8f, 1.7f},  {0.9f, -3.3f},
                                {-4.1f, 3.3f}, {-4.2f, 2.5f},  {0, 0}};
// Shared by the rewards and the Today mark, so they pop together.
constexpr float kPopDelay = 0.4f;
constexpr float kShineY = -5.0f;
constexpr float kShineFade = 0.15f;
constexpr float kPreviewPop = 0.3f;
constexpr float kPreviewFade = 0.2f;
constexpr float kPreviewHideFade = 0.15f;
constexpr float kPreviewHideScale = 0.25f;
// Pause between the star's arrival and the stop of its sparkles and trail.
constexpr float kStarTail = 0.2f;
constexpr float kTrailFade = 0.3f;
// Time the faded star is kept, so that particles already emitted can run out before it is
// destroyed.
constexpr float kStarLinger = 1.0f;
// Horizontal distance under which the star counts as nearly above the bar's end, and also how far
// its path then swings out to the right.
constexpr float kCloseTurn = 200.0f;
constexpr float kCountDownSeconds = 1.0f;
// Tied to the base's show time, so the dog's fade lasts as long as the popup's own show.
constexpr float kDogFade = VTAlertBase::ShowActionDuration;

// The texts under `target` keep their size at its `rest` while it bounces, laid out and rasterised once
// instead of at every size the bounce passes through.
void HoldTexts(const Handle<Object>& target, float rest, bool hold) {
    // Tween callbacks call this too, by which time the object may be gone.
    if (!target) {
        return;
    }
    std::vector<Label*> labels;
    target->GetAllInChildren<Label>(labels, true);
    for (Label* label : labels) {
        if (hold) {
            label->HoldSizeAt(target, rest);
        } else {
            // `rest` plays no part in a release, so callers pass 0.
            label->ReleaseSize();
        }
    }
}

// A pop through a few overshoots to `rest`, after `delay`.
void Bounce(const Tracked* owner, Handle<Object> target, float rest, float delay) {
    // At a rest of 1 the scale runs through 1.3, 0.9, 1.1, 0.95 and 1 in 0.75 s. The overshoots
    // are factors of `rest`, so a smaller object bounces in proportion.
    if (!target) {
        return;
    }
    // Zero at once, not after the delay, so the object stays unseen until its pop begins.
    target->SetLocalScale2D(glm::vec2(0.0f));
    // Held from the bounce's start: the popup's own show holds and releases its texts until then.
    Sequence(owner)
        .AppendInterval(delay)
        .Then([target, rest] { HoldTexts(target, rest, true); })
        .Append(ScaleTo(target, 1.3f * rest, 0.16f).Ease(Ease::OutSine))
        .Append(ScaleTo(target, 0.9f * rest, 0.14f).Ease(Ease::InOutSine))
        .Append(ScaleTo(target, 1.1f * rest, 0.13f).Ease(Ease::InOutSine))
        .Append(ScaleTo(target, 0.95f * rest, 0.16f).Ease(Ease::InOutSine))
        .Append(ScaleTo(target, rest, 0.16f).Ease(Ease::InOutSine))
        .Then([target] { HoldTexts(target, 0.0f, false); });
}

// The pooled effects draw a skeleton on their "Animation" child.
void PlayEffect(AnimationNode& effect, const std::string& clip, bool loop) {
    // An effect without that child, or without a skeleton on it, is left as it is.
    Object* child = effect.GetObject().Find(AnimationNode::kAnimationChild);
    if (auto* skeleton = child ? child->Get<SkeletonGraphic>() : nullptr) {
        skeleton->SetRealTime(true);
        skeleton->SetAnimation(clip, loop);
    }
}

std::string GameText(const char* key) {
    return VTLocalizedText::GetLocalizedString(key, LocalizedFileTag::Game);
}

}  // namespace

// ---- DailyRewardNode ----

void DailyRewardNode::ShowReward(bool animated) {
    // May run again on a node that is already revealed: a shine is taken from the pool only when
    // none is held.
    AnimationPools* pools = AnimationPools::Instance();
    if (!_rewardShine && pools) {
        if (AnimationNode* shine = pools->Spawn(AnimationType::RewardShine)) {
            Object& o = shine->GetObject();
            o.SetParent(&GetObject(), false);
            o.SetSiblingIndex(0);
            o.SetLocalPosition2D({0.0f, kShineY});
            PlayEffect(*shine, "Show", true);
            _rewardShine = Handle<AnimationNode>(shine);
        }
    }
    // Zero or less means not recorded yet. Taking the scale only once keeps a second reveal from
    // enlarging an enlarged node: from a rest of 0.8 the target stays kRevealScale times 0.8,
    // however often this runs.
    if (_restScale <= 0.0f) {
        _restScale = ScaleX();
    }
    if (!animated) {
        SetScale(kRevealScale * _restScale);
        return;
    }
    Bounce(this, Handle<Object>(&GetObject()), kRevealScale * _restScale, kPopDelay);
}

// Fades the shine but keeps hold of it; ResetReveal or OnDestroy gives it back to the pool later.
void DailyRewardNode::HiddenRewardShine() {
    if (_rewardShine) {
        FadeTo(Handle<Object>(&_rewardShine->GetObject()), 0.0f, kShineFade).RealTime();
    }
}

// Takes the node back to its state before ShowReward, so that its cell can be filled again. On a
// node that was not revealed it does nothing.
void DailyRewardNode::ResetReveal() {
    if (_restScale > 0.0f) {
        // A pop still running would go on writing scales over the one set below. Cut short, it
        // can't be relied on to reach its closing step either, so the texts are released here as
        // well.
        KillTweens(this);
        SetScale(_restScale);
        HoldTexts(Handle<Object>(&GetObject()), 0.0f, false);
    }
    if (_rewardShine) {
        if (AnimationPools* pools = AnimationPools::Instance()) {
            pools->Recycle(_rewardShine.Get());
        }
        _rewardShine = {};
    }
}

void DailyRewardNode::OnDestroy() {
    // The shine belongs to the pool: give it back rather than lose it with this node.
    if (_rewardShine) {
        if (AnimationPools* pools = AnimationPools::Instance()) {
            pools->Recycle(_rewardShine.Get());
        }
        _rewardShine = {};
    }
    RewardNode::OnDestroy();
}

// ---- DailyCellNode ----

void DailyCellNode::FindChildren() {
    // Looked up once. A missing child leaves an empty handle, which the other methods test before
    // use.
    if (_found) {
        return;
    }
    _found = true;
    Object& o = GetObject();
    _dayBg = Handle<Object>(o.Find("DayBg"));
    Object* label = o.Find("DayLabel");
    _dayLabel = Handle<VTText>(label ? label->Get<VTText>() : nullptr);
    Object* r1 = o.Find("RewardNode1");
    Object* r2 = o.Find("RewardNode2");
    _rewardNode1 = Handle<DailyRewardNode>(r1 ? r1->Get<DailyRewardNode>() : nullptr);
    _rewardNode2 = Handle<DailyRewardNode>(r2 ? r2->Get<DailyRewardNode>() : nullptr);
    _collected = Handle<Object>(o.Find("Collected"));
    _today = Handle<Object>(o.Find("Today"));
    if (_rewardNode1) {
        // Recorded before Init can move the node: averaging from an already centred position would
        // creep toward the second node with each refill.
        _node1Y = _rewardNode1->AnchoredPositionY();
    }
}

// Fills the cell and wipes any earlier reveal, since UpdateDailyStatus also calls it on cells
// already on screen. SetDay must come first, because the label and the test for a taken day both
// read `_day`.
void DailyCellNode::Init(int signedDays, const std::vector<RewardPtr>& rewards) {
    FindChildren();
    if (_dayLabel) {
        _dayLabel->SetTextString(
            VTLocalizedText::GetLocalizedStringFormat("DailyBonus.day", LocalizedFileTag::Game, _day));
    }
    _rewardNodes.clear();
    const Handle<DailyRewardNode> slots[] = {_rewardNode1, _rewardNode2};
    for (std::size_t i = 0; i < 2; ++i) {
        if (!slots[i]) {
            continue;
        }
        // Hidden and reset before it is known whether a reward fills the slot, so an empty slot
        // stays hidden and keeps no shine.
        slots[i]->GetObject().SetActive(false);
        slots[i]->ResetReveal();
        if (i < rewards.size() && rewards[i]) {
            slots[i]->Reload(rewards[i], true);
            slots[i]->GetObject().SetActive(true);
            _rewardNodes.push_back(slots[i]);
        }
    }
    // A single reward sits in the middle of the cell.
    if (_rewardNode1 && _rewardNode2) {
        // With the slots at 30 and -30 a lone reward goes to 0, while two rewards put the first
        // slot back to its recorded 30.
        const bool single = _rewardNodes.size() == 1;
        _rewardNode1->SetAnchoredPositionY(single ? (_node1Y + _rewardNode2->AnchoredPositionY()) / 2.0f : _node1Y);
    }
    // With 3 signed days, days 1 to 3 are drawn as collected and day 4 onward as still to come.
    const bool toCome = signedDays < _day;
    if (_dayBg) {
        _dayBg->SetActive(toCome);
    }
    if (_dayLabel) {
        _dayLabel->GetObject().SetActive(toCome);
    }
    if (_collected) {
        KillTweens(_collected.Get());
        _collected->SetActive(!toCome);
        // MarkClaimed's pop starts this mark at scale zero, so a refill sets the full size again.
        _collected->SetLocalScale2D(glm::vec2(1.0f));
    }
    if (_today) {
        KillTweens(_today.Get());
        _today->SetActive(false);
    }
    SetRewardAlpha(toCome ? 1.0f : kTakenRewardAlpha);
}

// Goes over both slots rather than `_rewardNodes`, so a slot that is hidden now doesn't keep an
// old opacity.
void DailyCellNode::SetRewardAlpha(float alpha) {
    for (const Handle<DailyRewardNode>& n : {_rewardNode1, _rewardNode2}) {
        if (n) {
            n->GetObject().GetOrAdd<OpacityGroup>().SetAlpha(alpha);
        }
    }
}

// Reads the first shown reward that has an opacity group; SetRewardAlpha gives both slots the same
// value, so one is enough. With none to read, the answer is fully opaque.
float DailyCellNode::RewardAlpha() const {
    for (const Handle<DailyRewardNode>& n : _rewardNodes) {
        if (const auto* group = n ? n->GetObject().Get<OpacityGroup>() : nullptr) {
            return group->Alpha();
        }
    }
    return 1.0f;
}

// Slot order is kept, because ClaimAction pairs these nodes with the granted rewards by index.
std::vector<Handle<RewardNode>> DailyCellNode::RewardNodes() const {
    std::vector<Handle<RewardNode>> nodes;
    for (const Handle<DailyRewardNode>& n : _rewardNodes) {
        nodes.push_back(Handle<RewardNode>(n.Get()));
    }
    return nodes;
}

bool DailyCellNode::IsCollectedShown() const {
    return _collected && _collected->ActiveSelf();
}

bool DailyCellNode::IsClaimableShown() const {
    return _today && _today->ActiveSelf();
}

// Sets the finished look first: rewards undimmed, Today mark on at full size. A day already
// revealed stops there with its rewards enlarged at once; otherwise the effect and the pops play
// on top.
void DailyCellNode::ShowReward(bool animated) {
    FindChildren();
    SetRewardAlpha(1.0f);
    if (_collected) {
        _collected->SetActive(false);
    }
    if (_today) {
        KillTweens(_today.Get());
        _today->SetActive(true);
        _today->SetLocalScale2D(glm::vec2(1.0f));
        _today->GetOrAdd<OpacityGroup>().SetAlpha(1.0f);
    }
    if (!animated) {
        for (const auto& n : _rewardNodes) {
            if (n) {
                n->ShowReward(false);
            }
        }
        return;
    }
    AnimationPools* pools = AnimationPools::Instance();
    // Without an effect from the pool only the shake and the label copy are dropped; the rewards
    // still pop below.
    AnimationNode* effect = pools ? pools->Spawn(AnimationType::DailyBonusReward) : nullptr;
    if (effect) {
        Object& e = effect->GetObject();
        e.SetParent(&GetObject(), false);
        e.SetLocalPosition2D({0.0f, 0.0f});
        PlayEffect(*effect, "Show_" + std::to_string(_day), false);
        // The effect is returned to the pool after kShowSeconds, so the cell keeps no handle to
        // release later.
        pools->DelayRecycle(effect, kShowSeconds);
        Handle<Object> eh(&e);
        auto seq = Sequence(&e);
        for (glm::vec2 offset : kShake) {
            seq = seq.Append(MoveTo(eh, offset, kShakeStep).Ease(Ease::Linear));
        }
        if (_dayLabel) {
            // A copy of the label grows and fades on the effect while the cell's own one goes.
            Object& copy = _dayLabel->GetObject().Clone(&e);
            copy.SetLocalPosition2D(_dayLabel->GetObject().LocalPosition2D());
            Handle<Object> ch(&copy);
            HoldTexts(ch, 1.0f, true);
            Sequence(&copy)
                .AppendInterval(0.1f)
                .Append(ScaleTo(ch, 1.2f, 0.15f).Ease(Ease::OutSine))
                .Append(ScaleTo(ch, 0.5f, 0.15f).Ease(Ease::InOutSine))
                .Join(FadeTo(ch, 0.0f, 0.15f).Ease(Ease::InOutSine))
                .Then([ch] {
                    // The copy is a child of a pooled effect and has to go, or the effect's next
                    // user would inherit an old day label. It lives 0.4 s: 0.1 waiting, 0.15
                    // growing, 0.15 shrinking and fading.
                    if (ch) {
                        ch->Destroy();
                    }
                });
        }
    }
    for (const auto& n : _rewardNodes) {
        if (n) {
            n->ShowReward(true);
        }
    }
    if (_today) {
        Bounce(this, _today, 1.0f, kPopDelay);
    }
}

// Turns a revealed cell into a collected one without calling Init, whose reset would hide the
// reward nodes that ClaimAction has just handed out.
void DailyCellNode::MarkClaimed() {
    FindChildren();
    if (_today) {
        KillTweens(_today.Get());
        // The mark is switched off only when the fade ends; doing it at once would cut the fade
        // short.
        FadeTo(_today, 0.0f, kShineFade).RealTime().Then(this, [this] {
            if (_today) {
                _today->SetActive(false);
            }
        });
    }
    if (_dayBg) {
        _dayBg->SetActive(false);
    }
    if (_dayLabel) {
        _dayLabel->GetObject().SetActive(false);
    }
    if (_collected) {
        _collected->SetActive(true);
        Bounce(this, _collected, 1.0f, 0.0f);
    }
}

void DailyCellNode::HiddenRewardShine() {
    for (const auto& n : _rewardNodes) {
        if (n) {
            n->HiddenRewardShine();
        }
    }
}

// ---- DailyRewardAlert ----

DailyRewardAlert* DailyRewardAlert::Create(World& world, std::vector<RewardPtr> rewards, glm::vec2 position,
                                           int index) {
    // A failed build returns null, which UpdateProgressDone answers by paying the gift without a
    // popup.
    auto* alert = RewardAlert::CreateAt<DailyRewardAlert>(world, kAddress);
    if (alert) {
        alert->Init(std::move(rewards), position, index);
    }
    return alert;
}

void DailyRewardAlert::Init(std::vector<RewardPtr> rewards, glm::vec2 position, int index) {
    _index = index;
    RewardAlert::Init(std::move(rewards), position);
    // The box follows the index in either form: 3 selects the skin "Reward_3" with a looping idle
    // on a skeleton, or the sprite "DailyBonus-Box-3" on a plain image.
    if (_skeletonGraphic) {
        if (auto* skeleton = _skeletonGraphic->Get<SkeletonGraphic>()) {
            skeleton->SetSkin("Reward_" + std::to_string(index));
            skeleton->SetAnimation("Idle", true);
        } else if (auto* box = _skeletonGraphic->Get<VTImage>()) {
            box->SetAtlasName("DailyBonus-Box-" + std::to_string(index));
        }
    }
}

std::vector<glm::vec2> DailyRewardAlert::GetShowPaths() const {
    // The points depend on where the box stands: for a box at (100, 50) they are (0, 0), (100,
    // 250) and (0, 250). Without a box the origin is used in its place.
    const glm::vec2 s = _skeletonGraphic ? _skeletonGraphic->LocalPosition2D() : glm::vec2(0.0f);
    return {{0.0f, 0.0f}, {s.x, s.y + 200.0f}, {0.0f, s.y + 200.0f}};
}

// ---- DailyBonusAlert ----

DailyBonusAlert* DailyBonusAlert::Create(World& world) {
    return BuildAlert<DailyBonusAlert>(world, kAddress, {kAtlas, RewardNode::kAtlas},
                                       [](auto& alert) { alert.Init(); });
}

void DailyBonusAlert::LoadResources() {
    LoadSpriteAtlas(kAtlas);
    LoadSpriteAtlas(RewardNode::kAtlas);
}

// Gift number to day: 1 to 4 give 8, 15, 22 and 30, and a number outside that range gives
// kMonthlyDays.
int DailyBonusAlert::GetMonthlyDay(int index) {
    return index >= 1 && index <= 4 ? kGiftDays[index - 1] : kMonthlyDays;
}

// Gift day to box number: 8 gives 2, 15 gives 3, 22 gives 4 and 30 gives 5. Another day falls back
// to box 2.
int DailyBonusAlert::GiftBoxIndex(int day) {
    for (int i = 0; i < 4; ++i) {
        if (kGiftDays[i] == day) {
            return i + 2;
        }
    }
    return 2;
}

// Null both for a day without a cell and for a cell that has since gone.
DailyCellNode* DailyBonusAlert::Cell(int day) const {
    auto it = _dailyCellNodes.find(day);
    return it != _dailyCellNodes.end() ? it->second.Get() : nullptr;
}

// Collects the prefab's pieces, each of them optional, and then draws the record. Without a user
// there is no record: the cells stay unfilled and the popup closes through the base.
void DailyBonusAlert::Init() {
    VTAlertBase::Init();
    auto user = DataManager::CurrentUser();
    _dailyBonusData = user ? user->DailyBonusData() : nullptr;
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    if (!c) {
        return;
    }
    if (Object* title = c->Find("TitlePlate/TitleLabel"); title && title->Get<VTText>()) {
        title->Get<VTText>()->SetTextString(GameText("DailyBonus.title"));
    }
    if (_dailyCellNodes.empty()) {
        for (int day = 1; day <= DailyBonusCfg::kDays; ++day) {
            Object* o = c->Find("Days/DailyCellNode_" + std::to_string(day));
            if (DailyCellNode* cell = o ? o->Get<DailyCellNode>() : nullptr) {
                // The day goes in before UpdateDailyStatus calls the cell's own Init, which reads
                // it.
                cell->SetDay(day);
                _dailyCellNodes[day] = Handle<DailyCellNode>(cell);
            }
        }
    }
    _dogAnimation = Handle<Object>(c->Find("Monthly/Dog"));
    Object* progress = c->Find("Monthly/Progress");
    _progress = Handle<Slider>(progress ? progress->Get<Slider>() : nullptr);
    Object* progressLabel = c->Find("Monthly/ProgressLabel");
    _progressLabel = Handle<VTText>(progressLabel ? progressLabel->Get<VTText>() : nullptr);
    if (Object* monthly = c->Find("Monthly/MonthlyTitle"); monthly && monthly->Get<VTText>()) {
        monthly->Get<VTText>()->SetTextString(GameText("DailyBonus.monthly"));
    }
    for (int day : kGiftDays) {
        Object* b = c->Find("Monthly/GiftButton_" + std::to_string(day));
        if (VTButton* button = b ? b->Get<VTButton>() : nullptr) {
            _giftButtons[day] = Handle<VTButton>(button);
            button->OnClickedEvent.Add(this, [this, day] { GiftButtonAction(day); });
        }
        _giftCollecteds[day] = Handle<Object>(c->Find("Monthly/GiftCollected_" + std::to_string(day)));
    }
    Object* claim = c->Find("ClaimButton");
    _claimButton = Handle<AlertButton>(claim ? claim->Get<AlertButton>() : nullptr);
    if (_claimButton) {
        _claimButton->SetButtonTitle(GameText("DailyBonus.claim"));
    }
    Object* time = c->Find("TimeButton");
    _timeButton = Handle<VTButton>(time ? time->Get<VTButton>() : nullptr);
    Object* timeLabel = c->Find("TimeButton/TimeLabel");
    _timeLabel = Handle<VTText>(timeLabel ? timeLabel->Get<VTText>() : nullptr);
    // This node and AddProgress are patterns: they stay hidden, and the preview and the star use
    // active clones of them.
    if (Object* preview = c->Find("RewardNode")) {
        preview->SetActive(false);
    }
    if (Object* add = c->Find("AddProgress")) {
        add->SetActive(false);
    }
    UpdateDailyStatus();
    // Asked only after UpdateDailyStatus has brought the record up to the current time.
    // AlertDidShow uses the answer to decide whether to start the reveal.
    _autoSigned = _dailyBonusData && _dailyBonusData->CanSigned(ServerClock::Now());
}

float DailyBonusAlert::AlertContainerScale() const {
    return VTDeviceUtil::IsPadResolution() ? kPadScale : 1.0f;
}

// Brings the record and the popup in line with the server's time at opening, when the countdown
// runs out and when a claim is refused. It ends either claimable with no countdown running, or
// waiting with the remaining time shown.
void DailyBonusAlert::UpdateDailyStatus() {
    if (!_dailyBonusData) {
        return;
    }
    const ServerNow now = ServerClock::Now();
    _dailyBonusData->UpdateDailyStatus(now);
    _monthlyDays = _dailyBonusData->SignedMonthlyDays();
    // Set again below only if the record reports the due day as signed, so a new day can't be
    // claimed before its reveal.
    _didSigned = false;
    for (auto& [day, cell] : _dailyCellNodes) {
        if (cell) {
            cell->Init(_dailyBonusData->SignedDays(), _dailyBonusData->GetReward(day));
        }
    }
    for (int day : kGiftDays) {
        // With 12 signed days the button of day 8 gives way to its collected mark, while 15, 22
        // and 30 keep their buttons.
        const bool waiting = _monthlyDays < day;
        if (auto& b = _giftButtons[day]) {
            b->GetObject().SetActive(waiting);
        }
        if (auto& m = _giftCollecteds[day]) {
            m->SetActive(!waiting);
        }
    }
    if (_progress) {
        _progress->SetValueSilently(static_cast<float>(_monthlyDays) / kMonthlyDays);
    }
    if (_progressLabel) {
        _progressLabel->SetTextString(std::to_string(_monthlyDays) + "/" + std::to_string(kMonthlyDays));
    }
    StopUpdateTime();
    const bool claimable = _dailyBonusData->CanSigned(now);
    if (_claimButton) {
        _claimButton->GetObject().SetActive(claimable);
    }
    if (_timeButton) {
        _timeButton->GetObject().SetActive(!claimable);
    }
    if (claimable) {
        // A due day that the record already reports as signed skips the timed reveal: its cell is
        // shown finished and the claim is open at once.
        if (_dailyBonusData->DidSigned()) {
            if (DailyCellNode* today = Cell(_dailyBonusData->GetToday(now))) {
                today->ShowReward(false);
            }
            _didSigned = true;
        }
        return;
    }
    if (_timeLabel) {
        // A time already past is shown as zero, not as a negative time.
        _timeLabel->SetTextString(CommonUtil::TimeFormatting(std::max(0, _dailyBonusData->GetRemainTime(now)), true));
    }
    // While the popup is still opening, starting the countdown is left to AlertDidShow.
    if (_didShow) {
        StartCountDown();
    }
}

void DailyBonusAlert::StartCountDown() {
    // The countdown is started from two places, so an earlier timer is stopped first and only one
    // ticks.
    _updateTimeCoroutine.Stop();
    _updateTimeCoroutine = GetWorld().Timers().Every(
        this, kCountDownSeconds, [this] { UpdateTime(); }, kRepeatForever, Clock::Real);
}

void DailyBonusAlert::StopUpdateTime() {
    _updateTimeCoroutine.Stop();
}

void DailyBonusAlert::UpdateTime() {
    if (!_dailyBonusData) {
        return;
    }
    const int remain = _dailyBonusData->GetRemainTime(ServerClock::Now());
    if (_timeLabel) {
        _timeLabel->SetTextString(CommonUtil::TimeFormatting(std::max(0, remain), true));
    }
    if (remain > 0) {
        return;
    }
    // This also stops the timer that is calling. If the day is still not due it starts a new
    // countdown, so the waiting carries on by itself; if it is due, the reveal follows.
    UpdateDailyStatus();
    if (_dailyBonusData->CanSigned(ServerClock::Now()) && !_dailyBonusData->DidSigned()) {
        // Touches go off for the whole reveal: `_didSigned` is still false, so a tap to close
        // would shut the popup half way through without a claim.
        SetEnabled(false);
        ShowTodayReward();
    }
}

void DailyBonusAlert::AlertDidShow() {
    VTAlertBase::AlertDidShow();
    _didShow = true;
    // A day that was not due at opening needs only its countdown here; UpdateTime starts the
    // reveal if it falls due later.
    if (!_autoSigned) {
        if (_timeButton && _timeButton->GetObject().ActiveSelf()) {
            StartCountDown();
        }
        return;
    }
    // UpdateDailyStatus has already drawn this day as revealed.
    if (_dailyBonusData && _dailyBonusData->DidSigned()) {
        return;
    }
    SetEnabled(false);
    ShowTodayReward();
}

// First link of the reveal. Callers have switched touches off, so a missing cell has to switch
// them on again before leaving.
void DailyBonusAlert::ShowTodayReward() {
    DailyCellNode* cell = _dailyBonusData ? Cell(_dailyBonusData->GetToday(ServerClock::Now())) : nullptr;
    if (!cell) {
        SetEnabled(true);
        return;
    }
    cell->ShowReward(true);
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    // The star becomes a child of the container, so its start is converted into the container's
    // coordinates.
    const glm::vec2 at = c ? c->WorldToLocal(cell->GetObject().WorldPosition()) : glm::vec2(0.0f);
    Timers().After(this, kRevealToStar, [this, at] { UpdateProgress(at); });
}

// Second link: flies a star from the cell to the end of the filled bar, counts the day and then
// fills the bar. The star is only decoration: without its pattern or the bar the count goes on
// after kNoStarWait.
void DailyBonusAlert::UpdateProgress(glm::vec2 starPosition) {
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    Object* templ = c ? c->Find("AddProgress") : nullptr;
    float wait = kNoStarWait;
    if (templ && _progress) {
        Object& star = templ->Clone(c);
        star.SetActive(true);
        star.SetLocalPosition2D(starPosition);
        const glm::vec2 bar = c->WorldToLocal(_progress->GetObject().WorldPosition());
        // The bar fills from the right in Arabic.
        const float along = VTLanguageManager::CurrentGameLanguage() == VTLanguageType::Arabic ? -1.0f : 1.0f;
        // The end of the filled part, measured from the bar's centre: a value of 0.25 lies a
        // quarter of kBarWidth to the left, 0.5 on the centre. For Arabic the sign mirrors it.
        const glm::vec2 t{bar.x + along * (_progress->Value() - 0.5f) * kBarWidth, bar.y};
        const glm::vec2 s = starPosition;
        PathSegment path{t, {}, {}};
        if (s.x < t.x) {
            // Star left of the target: it leaves level and then drops onto the bar. From (-400,
            // 100) to (0, -300) the controls are (-200, 100) and (0, -100).
            path.control1 = {(s.x + t.x) / 2.0f, s.y};
            path.control2 = {t.x, (s.y + t.y) / 2.0f};
        } else if (s.x - t.x < kCloseTurn) {
            // Nearly above the target a plain curve would be almost a straight drop, so both
            // controls are pushed 200 to the right of the star. From x = 100 to x = 0 they stand
            // at x = 300.
            path.control1 = {s.x + kCloseTurn, (s.y + t.y) * 0.25f};
            path.control2 = {s.x + kCloseTurn, (s.y + t.y) * 0.75f};
        } else {
            // Far to the right: it drops first and then runs level into the bar. From (600, 200)
            // to (0, -200) the controls are (600, 0) and (300, -200).
            path.control1 = {s.x, (s.y + t.y) / 2.0f};
            path.control2 = {(s.x + t.x) / 2.0f, t.y};
        }
        SoundManager::PlayEffect(SoundEffect::CoinsFly);
        // The callbacks below run later, so they hold a handle and test it instead of keeping the
        // reference.
        Handle<Object> h(&star);
        Sequence(this)
            .Append(PathTo(h, {path}, kStarSeconds).Ease(Ease::InSine))
            .AppendInterval(kStarTail)
            .InsertCallback(kStarSeconds + kStarTail,
                            [h] {
                                // Arrived: the sparkles stop and the trail fades where it ends.
                                std::vector<ParticleSystem*> sparkles;
                                std::vector<TrailRenderer*> trails;
                                if (h) {
                                    h->GetAllInChildren(sparkles);
                                    h->GetAllInChildren(trails);
                                }
                                for (ParticleSystem* p : sparkles) {
                                    p->StopEmitting();
                                }
                                for (TrailRenderer* t : trails) {
                                    t->SetEmitting(false);
                                }
                            })
            .Append(FadeTo(h, 0.0f, kTrailFade))
            .AppendInterval(kStarLinger)
            .Then([h] {
                // The star goes 1.5 s after it arrives: 0.2 tail, 0.3 fade and 1.0 linger.
                if (h) {
                    h->Destroy();
                }
            });
        wait = kStarWait;
    }
    // Counted on the popup alone, for the bar and the gift check. The claim that pays the day
    // comes later, and UpdateDailyStatus reads the number afresh from the record.
    ++_monthlyDays;
    Timers().After(this, wait, [this] {
        const float to = static_cast<float>(_monthlyDays) / kMonthlyDays;
        if (_progress) {
            Handle<Slider> bar = _progress;
            // Starts from the bar's present value and writes through a handle, so a bar that goes
            // away during the fill is skipped.
            To<float>(
                this, [bar] { return bar ? bar->Value() : 0.0f; },
                [bar](const float& v) {
                    if (bar) {
                        bar->SetValueSilently(v);
                    }
                },
                to, kBarSeconds)
                .Ease(Ease::Linear);
        }
        if (_progressLabel) {
            _progressLabel->SetTextString(std::to_string(_monthlyDays) + "/" + std::to_string(kMonthlyDays));
        }
        // Waits until the bar has filled, so a gift opens after the fill and not during it.
        Timers().After(this, kBarSeconds + kGiftCheckDelay, [this] { UpdateProgressDone(); });
    });
}

// Last link: an ordinary day ends the reveal at once, a gift day puts the monthly gift in between.
// A count of 15 opens a gift, 16 does not.
void DailyBonusAlert::UpdateProgressDone() {
    const bool giftDay = std::find(std::begin(kGiftDays), std::end(kGiftDays), _monthlyDays) != std::end(kGiftDays);
    if (!giftDay || !_dailyBonusData) {
        RevealDone();
        return;
    }
    const int day = _monthlyDays;
    if (auto& b = _giftButtons[day]) {
        b->GetObject().SetActive(false);
    }
    if (auto& m = _giftCollecteds[day]) {
        m->SetActive(true);
    }
    std::vector<RewardPtr> rewards;
    if (DataConfig* config = DataConfig::Instance()) {
        if (const MonthlyBonusCfg* monthly = config->GetMonthlyBonusCfg()) {
            rewards = monthly->GetRewardForDay(day);
        }
    }
    // The gift shows over this popup's own frame, beside its container: the container takes no touches while the
    // day is revealed, and a gift inside it could never be tapped, leaving both popups waiting on each other.
    Object& frame = GetObject();
    glm::vec2 from{0.0f};
    if (auto& b = _giftButtons[day]) {
        from = frame.WorldToLocal(b->GetObject().WorldPosition());
    }
    DailyRewardAlert* gift = DailyRewardAlert::Create(GetWorld(), rewards, from, GiftBoxIndex(day));
    if (!gift) {
        // Without the popup the gift is still paid, so the day is never lost.
        _dailyBonusData->CollectMonthlyGift(rewards);
        RevealDone();
        return;
    }
    // Held weakly, so the gift's callback doesn't keep the record alive on its own.
    std::weak_ptr<DailyBonusData> record = _dailyBonusData;
    gift->OnClaimRewards.Add(this, [record, rewards](std::vector<Handle<RewardNode>>, float) {
        if (auto r = record.lock()) {
            // Coins are reported only when the gift has some; other rewards alone raise no coin
            // event.
            if (const int coins = DailyBonusData::CoinSum(rewards); coins > 0) {
                TAManager::CoinsChanged(TAEventCoins(TACoinBonus::MonthlyBonus, coins));
            }
            r->CollectMonthlyGift(rewards);
        }
    });
    // The reveal ends when the gift has closed, not when it is claimed, so the touches of this
    // popup stay off beneath it.
    gift->OnAlertDidDismiss.Add(this, [this](VTAlertBase*) { RevealDone(); });
    _giftAlert = Handle<VTAlertBase>(gift);
    gift->ShowInNode(this);
}

// Opens the claim: ClaimAction refuses while `_didSigned` is false, and DismissAlert doesn't try
// to claim.
void DailyBonusAlert::RevealDone() {
    _didSigned = true;
    SetEnabled(true);
}

// Pays the day once. It is reached from its registered operation and from closing, and turns away
// calls made during the reveal, after a claim or without a record.
void DailyBonusAlert::ClaimAction() {
    if (!_didSigned || _claimed || !_dailyBonusData) {
        return;
    }
    const ServerNow now = ServerClock::Now();
    // The cell is picked before the grant changes the record, and without a cell nothing is
    // granted.
    DailyCellNode* cell = Cell(_dailyBonusData->GetToday(now));
    if (!cell) {
        return;
    }
    auto granted = _dailyBonusData->ClaimDailyBonus(now);
    if (!granted) {
        // Not due after all, or no table for the cycle: nothing is paid and nothing flies. The popup shows the
        // record as it stands, so that it closes like any other.
        UpdateDailyStatus();
        return;
    }
    // Set before the listeners are called, so a call that comes back in from one of them is turned
    // away.
    _claimed = true;
    cell->HiddenRewardShine();
    std::vector<Handle<RewardNode>> nodes = cell->RewardNodes();
    // The nodes fly the very rewards the grant made, so the counters that wait for them are released.
    for (std::size_t i = 0; i < nodes.size() && i < granted->size(); ++i) {
        if (nodes[i]) {
            nodes[i]->Reload((*granted)[i], true);
        }
    }
    // The scale sent along includes the container's own, which differs on pad screens.
    OnClaimRewards.Raise(nodes, kClaimScale * AlertContainerScale());
    cell->MarkClaimed();
    SetEnabled(false);
    Timers().After(this, kDismissDelay, [this] { Dismiss(); });
}

void DailyBonusAlert::DismissAlert() {
    // Closing takes a revealed day; a claim that is refused closes as usual.
    if (_didSigned) {
        ClaimAction();
    }
    // After a successful claim the timer in ClaimAction closes the popup, so the base must not
    // close it now as well.
    if (!_claimed) {
        VTAlertBase::DismissAlert();
    }
}

void DailyBonusAlert::GiftButtonAction(int day) {
    auto& b = _giftButtons[day];
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    ShowPreviewReward(day, b && c ? c->WorldToLocal(b->GetObject().WorldPosition()) : glm::vec2(0.0f));
}

// Opens the preview at a gift button, or moves it there from another one. A tap on the button
// whose preview is already open closes it.
void DailyBonusAlert::ShowPreviewReward(int day, glm::vec2 position) {
    if (_showPreviewReward && _previewDay == day) {
        HiddenPreviewReward();
        return;
    }
    _previewDay = day;
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    if (!_rewardContainer && c) {
        _rewardContainer = Handle<Object>(c->Find("PreviewReward"));
        if (_rewardContainer) {
            Object* info = _rewardContainer->Find("Info");
            _previewRewardLabel = Handle<VTText>(info ? info->Get<VTText>() : nullptr);
        }
    }
    if (!_rewardContainer) {
        return;
    }
    _rewardContainer->SetActive(true);
    // The text gives the days still missing: for the gift of day 15 with 10 days signed it says 5.
    if (_previewRewardLabel) {
        _previewRewardLabel->SetTextString(
            VTLocalizedText::GetLocalizedStringFormat("MonthlyBonus.info", LocalizedFileTag::Game, day - _monthlyDays));
    }
    // One container serves all the gift buttons, so the nodes of the preview shown before have to
    // go first.
    for (const Handle<Object>& n : _previewRewards) {
        if (n) {
            n->Destroy();
        }
    }
    _previewRewards.clear();
    std::vector<RewardPtr> rewards;
    if (DataConfig* config = DataConfig::Instance()) {
        if (const MonthlyBonusCfg* monthly = config->GetMonthlyBonusCfg()) {
            rewards = monthly->GetRewardForDay(day);
        }
    }
    Object* templ = c ? c->Find("RewardNode") : nullptr;
    const int n = static_cast<int>(rewards.size());
    for (int i = 0; templ && i < n; ++i) {
        Object& copy = templ->Clone(_rewardContainer.Get());
        copy.SetActive(true);
        if (auto* node = copy.Get<RewardNode>()) {
            node->Reload(rewards[i], true);
        }
        // Spread evenly about the centre: three rewards sit at -1, 0 and 1 times kPreviewGap, two
        // at -0.5 and 0.5.
        copy.SetLocalPosition2D({(static_cast<float>(i) - static_cast<float>(n - 1) / 2.0f) * kPreviewGap, kPreviewY});
        _previewRewards.push_back(Handle<Object>(&copy));
    }
    // Only x follows the button; the container keeps the height it already has.
    _rewardContainer->SetLocalPosition2D({position.x, _rewardContainer->LocalPosition2D().y});
    // A hide still under way would go on pulling scale and opacity to zero against the tweens
    // started here.
    KillTweens(_rewardContainer.Get());
    _rewardContainer->SetLocalScale2D(glm::vec2(0.0f));
    FadeTo(_rewardContainer, 0.0f, 0.0f).RealTime();
    ScaleTo(_rewardContainer, 1.0f, kPreviewPop).Ease(Ease::OutBack).RealTime();
    FadeTo(_rewardContainer, 1.0f, kPreviewFade).Ease(Ease::OutSine).RealTime();
    _showPreviewReward = true;
}

// May be called with no preview open, when it does nothing. The container stays active at scale
// zero, and clearing the flag lets the same button open it again.
void DailyBonusAlert::HiddenPreviewReward() {
    if (!_showPreviewReward || !_rewardContainer) {
        return;
    }
    KillTweens(_rewardContainer.Get());
    FadeTo(_rewardContainer, 0.0f, kPreviewHideFade).Ease(Ease::OutSine).RealTime();
    ScaleTo(_rewardContainer, 0.0f, kPreviewHideScale).Ease(Ease::OutSine).RealTime();
    _showPreviewReward = false;
    _previewDay = 0;
}

void DailyBonusAlert::PlayShowAnimation(AlertAnimation animation) {
    VTAlertBase::PlayShowAnimation(animation);
    if (_dogAnimation) {
        // The zero-length fade makes the dog invisible first, so that the timed fade has somewhere
        // to start from.
        FadeTo(_dogAnimation, 0.0f, 0.0f).RealTime();
        FadeTo(_dogAnimation, 1.0f, kDogFade).RealTime();
    }
}

void DailyBonusAlert::PlayDismissAnimation(AlertAnimation animation) {
    VTAlertBase::PlayDismissAnimation(animation);
    if (_dogAnimation) {
        FadeTo(_dogAnimation, 0.0f, DismissActionDuration).RealTime();
    }
    // Otherwise the countdown could reach zero during the closing and start a reveal on a popup
    // that is leaving.
    StopUpdateTime();
}

namespace {
const ComponentRegistrar<DailyBonusAlert> kDailyBonusAlert("DailyBonusAlert", [](ComponentFields<DailyBonusAlert>& f) {
    // The quoted names are the keys these methods are registered under, so whatever refers to them
    // by name depends on the strings and not on the C++ names.
    f.Operation("ClaimAction", &DailyBonusAlert::ClaimAction)
        .Operation("CloseButtonAction", &DailyBonusAlert::CloseButtonAction)
        .Operation("HiddenPreviewReward", &DailyBonusAlert::HiddenPreviewReward);
});
const ComponentRegistrar<DailyCellNode> kDailyCellNode("DailyCellNode");
const ComponentRegistrar<DailyRewardNode> kDailyRewardNode("DailyRewardNode", [](ComponentFields<DailyRewardNode>& f) {
    f.Field("iconPrefix", &DailyRewardNode::SetIconPrefixString);
});
const ComponentRegistrar<DailyRewardAlert> kDailyRewardAlert("DailyRewardAlert");
}  // namespace

}  // namespace lb
