/*
 * Draws won rewards and runs the popup that presents them. Reload is a node's entry point: it
 * binds the template's children, picks the icon and the visible labels, writes the count, and lets
 * UpdatedLanguage place number and mark side by side. In the popup, Init stores the rewards and
 * InitRewards lays their nodes out in rows; PlayShowAnimation then runs real-time sequences, one
 * of which reports the popup as shown at kShowSeconds. Taps are refused until then. A tap or the
 * back key leads to ClaimRewards, which raises OnClaimRewards before the dismissal starts.
 */
#include "economy/views/RewardViews.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/DataConstant.h"
#include "engine/core/Diagnostics.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "framework/animation/AnimationPools.h"
#include "framework/core/VTEventCenter.h"
#include "framework/localization/VTLanguage.h"
#include "framework/localization/VTLocalizedNodes.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/VTDeviceUtil.h"

namespace lb {
namespace {

constexpr float kPadContainerScale = 0.85f;
constexpr float kShineAt = 0.3f;
// Counted from the end of the flight: 0.5 + 1.0 puts the particles at 1.5 s, the moment the
// rewards pop up.
constexpr float kParticleAfterOpen = 1.0f;
constexpr float kPopSeconds = 0.4f;
constexpr float kPopFadeSeconds = 0.2f;
// Shorter than kDismissSeconds (0.35), so the parts have faded out before the dismissal is
// reported.
constexpr float kFadeOutSeconds = 0.25f;
constexpr float kGiftSoundAt = 0.1f;
constexpr float kRewardSoundAt = 1.0f;
constexpr float kOpenWobbleSeconds = 0.35f;
constexpr float kBurstScale = 1.5f;
constexpr float kBurstSeconds = 0.3f;

bool IsBooster(RewardType t) {
    // The range checks here and below compare enumerator values, so a type inserted between the
    // first and last name of a range joins that group.
    const int v = static_cast<int>(t);
    return v >= static_cast<int>(RewardType::Booster_1) && v <= static_cast<int>(RewardType::Booster_13);
}

bool IsUnlimitedBooster(RewardType t) {
    const int v = static_cast<int>(t);
    return v >= static_cast<int>(RewardType::UnlimitedBooster_1) &&
           v <= static_cast<int>(RewardType::UnlimitedBooster_3);
}

bool IsMerge(RewardType t) {
    const int v = static_cast<int>(t);
    return v >= static_cast<int>(RewardType::MergeItem) && v <= static_cast<int>(RewardType::MergePicture);
}

// Shown with a count: coins, lives, boosters, merge items and the timed rewards.
bool HasCount(RewardType t) {
    return t == RewardType::Coins || t == RewardType::Life || IsBooster(t) || IsMerge(t) || RewardNode::IsTimed(t);
}

void Show(Object* o, bool shown) {
    if (o) {
        o->SetActive(shown);
    }
}

float TextWidth(const VTText* text) {
    // Measures the text itself rather than the label's box, because UpdatedLanguage centres what
    // is really drawn.
    return text ? text->Text().PreferredSize().x : 0.0f;
}

}  // namespace

// For these types the reward's count is read as minutes.
bool RewardNode::IsTimed(RewardType type) {
    return type == RewardType::UnlimitedLives || IsUnlimitedBooster(type);
}

std::string RewardNode::CountText(const Reward& reward) {
    const RewardType t = reward.Type();
    if (t == RewardType::Coins) {
        return std::to_string(reward.Count());
    }
    if (t == RewardType::Life || IsBooster(t) || IsMerge(t)) {
        return "x" + std::to_string(reward.Count());
    }
    if (IsTimed(t)) {
        const int minutes = reward.Count();
        // Whole hours from 60 minutes up, plain minutes below: 120 gives "2" and 45 gives "45".
        // Reload picks the hour or minute mark by the same limit, so the two must change together.
        return std::to_string(minutes >= kMinutesPerHour ? minutes / kMinutesPerHour : minutes);
    }
    // Other types have no count text, and ReloadCount hides the label when it gets an empty one.
    return {};
}

RewardNode* RewardNode::Build(World& world, const char* address, const RewardPtr& reward) {
    return BuildFromTemplate<RewardNode>(world, nullptr, address, {},
                                         [&](RewardNode& node) { node.Reload(reward, true); });
}

void RewardNode::OnDestroy() {
    // The listener is added in Init, so a node that never ran Init has nothing to remove.
    if (auto* events = VTEventCenter::Instance(); events && _init) {
        events->RemoveListener(DataConstant::CustomEvent_UpdatedLanguage, this, &RewardNode::UpdatedLanguage);
    }
    VTNode::OnDestroy();
}

void RewardNode::Init() {
    // Reload calls Init every time; the flag keeps the language listener from being added twice.
    if (_init) {
        return;
    }
    _init = true;
    Object& self = GetObject();
    auto text = [&](const char* name) {
        Object* o = self.Find(name);
        return Handle<VTText>(o ? o->Get<VTText>() : nullptr);
    };
    // Handles that are already set are kept, and a child missing from the template leaves its
    // handle empty, which the later methods check for.
    if (!_icon) {
        Object* o = self.Find("Icon");
        _icon = Handle<VTImage>(o ? o->Get<VTImage>() : nullptr);
    }
    if (!_countLabel) {
        _countLabel = text("Count");
    }
    if (!_hourLabel) {
        _hourLabel = text("Hour");
    }
    if (!_minuteLabel) {
        _minuteLabel = text("Minute");
    }
    if (!_unlimited) {
        _unlimited = Handle<Object>(self.Find("Unlimited"));
    }
    if (auto* events = VTEventCenter::Instance()) {
        events->AddListener(DataConstant::CustomEvent_UpdatedLanguage, this, &RewardNode::UpdatedLanguage);
    }
}

void RewardNode::Reload(const RewardPtr& reward, bool showCount) {
    // Runs even for a null reward, so the node is bound and listening although nothing else
    // changes.
    Init();
    if (!reward) {
        return;
    }
    _reward = reward;
    const RewardType t = reward->Type();
    ReloadIcon();
    // Marks unlimited boosters only; unlimited lives are timed too but do not show this object.
    Show(_unlimited.Get(), IsUnlimitedBooster(t));
    Object* count = _countLabel ? &_countLabel->GetObject() : nullptr;
    Object* hour = _hourLabel ? &_hourLabel->GetObject() : nullptr;
    Object* minute = _minuteLabel ? &_minuteLabel->GetObject() : nullptr;
    if (showCount && HasCount(t)) {
        const bool timed = IsTimed(t);
        // At most one mark is shown: 60 minutes turns on the hour mark, 59 the minute mark.
        Show(hour, timed && reward->Count() >= kMinutesPerHour);
        Show(minute, timed && reward->Count() < kMinutesPerHour);
        Show(count, true);
        ReloadCount();
    } else {
        Show(count, false);
        Show(hour, false);
        Show(minute, false);
    }
    // Must come last: it measures the count text and finds the mark by which label is active, both
    // settled just above.
    UpdatedLanguage();
}

void RewardNode::ReloadIcon() {
    if (_icon && _reward) {
        // The sprite name is the prefix followed by the type's number, so renumbering RewardType
        // would pick other pictures.
        _icon->SetAtlasName(_iconPrefixString + std::to_string(static_cast<int>(_reward->Type())));
    }
}

void RewardNode::ReloadCount() {
    if (!_countLabel || !_reward) {
        return;
    }
    const std::string text = CountText(*_reward);
    _countLabel->GetObject().SetActive(!text.empty());
    _countLabel->SetTextString(text);
}

void RewardNode::HiddenCountAction() {
    for (VTText* label : {_countLabel.Get(), _hourLabel.Get(), _minuteLabel.Get()}) {
        // Only labels in use are faded; a hidden hour or minute mark needs no tween.
        if (label && label->GetObject().ActiveSelf()) {
            FadeTo(Handle<Object>(&label->GetObject()), 0.0f, kHideCountSeconds).Ease(Ease::OutSine).RealTime();
        }
    }
}

// Runs on a language change as well as from Reload, since a new word has a new width and the
// number has to move with it.
void RewardNode::UpdatedLanguage() {
    if (_hourLabel) {
        _hourLabel->SetTextString(VTLocalizedText::GetLocalizedStringFormat("VTDate.h", LocalizedFileTag::VTDate, ""));
    }
    if (_minuteLabel) {
        _minuteLabel->SetTextString(
            VTLocalizedText::GetLocalizedStringFormat("VTDate.m", LocalizedFileTag::VTDate, ""));
    }
    if (!_countLabel) {
        return;
    }
    VTText* mark = nullptr;
    if (_hourLabel && _hourLabel->GetObject().ActiveSelf()) {
        mark = _hourLabel.Get();
    } else if (_minuteLabel && _minuteLabel->GetObject().ActiveSelf()) {
        mark = _minuteLabel.Get();
    }
    // Without a visible mark the number stands alone, centred on the node.
    if (!mark || !_reward || !IsTimed(_reward->Type())) {
        _countLabel->SetAnchoredPositionX(0.0f);
        return;
    }
    const float n = TextWidth(_countLabel.Get());
    const float m = TextWidth(mark);
    if (m > 0.0f) {
        // The mark's box holds its word, however long the language's word is.
        Object& markObject = mark->GetObject();
        markObject.SetSizeDelta({m, markObject.SizeDelta().y});
    }
    // Half the width of number, gap and mark together, so the group is centred on the node. With n
    // = 40, m = 20 and an offset of 4, h is 32: the number is centred at -12 (from -32 to 8) and
    // the mark at 22 (from 12 to 32), leaving the gap of 4. Arabic swaps the sides: 12 and -22.
    const float h = (n + m + _countOffset) / 2.0f;
    const bool mirrored = VTLanguageManager::CurrentGameLanguage() == VTLanguageType::Arabic;
    _countLabel->SetAnchoredPositionX(mirrored ? h - n / 2.0f : n / 2.0f - h);
    mark->SetAnchoredPositionX(mirrored ? m / 2.0f - h : h - m / 2.0f);
}

void RewardAlert::Init(std::vector<RewardPtr> rewards, glm::vec2 position) {
    VTAlertBase::Init();
    // Stored before InitRewards, which builds its nodes from this list.
    _rewards = std::move(rewards);
    VTNode* container = Container();
    Object* c = container ? &container->GetObject() : nullptr;
    auto find = [&](const char* name) { return Handle<Object>(c ? c->Find(name) : nullptr); };
    _particle = find("Particle");
    _shineAniamtion = find("Shine");
    _skeletonGraphic = find("Animation");
    _tapToContinue = find("TapToContinue");
    _rewardTitle = find("Title");
    if (_skeletonGraphic) {
        // The start of the flight; GetShowPaths later reads this position back to shape the arc.
        _skeletonGraphic->SetLocalPosition2D(position);
    }
    if (_rewardTitle) {
        _rewardTitle->SetLocalPosition2D({0.0f, kTitleY});
        // Stays inactive until the callback at kRewardsAt switches it on.
        _rewardTitle->SetActive(false);
        if (Object* label = _rewardTitle->Find("TitleLabel"); label && label->Get<VTText>()) {
            label->Get<VTText>()->SetTextString(
                VTLocalizedText::GetLocalizedString(kTitleKey, LocalizedFileTag::Common));
        }
    }
    if (_tapToContinue && _tapToContinue->Get<VTText>()) {
        _tapToContinue->Get<VTText>()->SetTextString(
            VTLocalizedText::GetLocalizedString(kTapKey, LocalizedFileTag::Common));
    }
    InitRewards();
    Show(_particle.Get(), false);
}

glm::vec2 RewardAlert::RowPlace(int i, int n, float spacing) {
    // Up to four in one row; more in rows of at most kMaxPerRow, the later rows taking one more when uneven.
    const int rows = n < 5 ? 1 : std::max(2, (n + kMaxPerRow - 1) / kMaxPerRow);
    // Seven rewards make two rows with base 3 and longer 1, so the rows hold 3 and 4. Reward 3 is
    // then the first of the second row: x = (0 + 0.5 - 2) * spacing = -1.5 * spacing and y = (0.5
    // - 1) * 2 * 125 = -125. Five rewards split into 2 and 3.
    const int base = n / rows;
    const int longer = n % rows;  // the last rows hold base + 1
    int row = 0;
    int first = 0;
    for (;; ++row) {
        const int count = base + (row >= rows - longer ? 1 : 0);
        if (i < first + count || row == rows - 1) {
            const float x = (static_cast<float>(i - first) + 0.5f - static_cast<float>(count) / 2.0f) * spacing;
            const float y = (static_cast<float>(rows - 1) / 2.0f - static_cast<float>(row)) * 2.0f * kRowY;
            return {x, y};
        }
        first += count;
    }
}

void RewardAlert::InitRewards() {
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    if (!_rewardContainer && c) {
        Object* o = c->Find("Rewards");
        _rewardContainer = Handle<VTNode>(o ? &o->GetOrAdd<VTNode>() : nullptr);
    }
    if (!_rewardNode && c) {
        Object* o = c->Find("RewardNode");
        _rewardNode = Handle<RewardNode>(o ? o->Get<RewardNode>() : nullptr);
    }
    // Rebuilt from scratch, so laying out again does not list a node twice.
    _rewardNodes.clear();
    if (!_rewardContainer || !_rewardNode) {
        return;
    }
    std::vector<RewardNode*> existing;
    _rewardContainer->GetObject().GetAllInChildren<RewardNode>(existing, true);
    // Nodes already in the container are hidden first and then reused in order; clones of the
    // template fill the rest. With two nodes and three rewards one clone is made, while with one
    // reward the second node stays hidden.
    for (RewardNode* node : existing) {
        node->GetObject().SetActive(false);
    }
    _rewardNode->GetObject().SetActive(false);
    const int n = static_cast<int>(_rewards.size());
    for (int i = 0; i < n; ++i) {
        RewardNode* node = i < static_cast<int>(existing.size())
                               ? existing[i]
                               : _rewardNode->GetObject().Clone(&_rewardContainer->GetObject()).Get<RewardNode>();
        if (!node) {
            continue;
        }
        node->GetObject().SetActive(true);
        node->Reload(_rewards[i], true);
        _rewardNodes.push_back(Handle<RewardNode>(node));
        // the first reward at the start of the row as the language reads: at the right in Arabic
        const glm::vec2 place = RowPlace(i, n, node->Width() + kNodeGap);
        node->SetAnchoredPosition({place.x * VTMirrorForArabic::Along(), place.y});
    }
}

float RewardAlert::AlertContainerScale() const {
    return VTDeviceUtil::IsPadResolution() ? kPadContainerScale : 1.0f;
}

// Swaps only the reward object and redraws nothing, so the label keeps its text even if the
// grant's count differs.
void RewardNode::AdoptGrants(const std::vector<Handle<RewardNode>>& nodes, std::vector<RewardPtr> grants) {
    for (const Handle<RewardNode>& node : nodes) {
        if (!node) {
            continue;
        }
        for (auto grant = grants.begin(); grant != grants.end(); ++grant) {
            if (*grant && (*grant)->Type() == node->Type()) {
                node->_reward = *grant;
                // A used grant leaves the list, so two coin nodes receive two different coin
                // grants. The loop must stop here because erasing invalidates the iterator.
                grants.erase(grant);
                break;
            }
        }
    }
}

std::vector<glm::vec2> RewardAlert::GetShowPaths() const {
    const float x0 = _skeletonGraphic ? _skeletonGraphic->LocalPosition2D().x : 0.0f;
    // The flight ends at the container's centre. For a gift starting at x = 200 the control points
    // are (120, 300) and (20, 300), which lifts the path into an arc.
    return {{0.0f, 0.0f}, {0.6f * x0, 300.0f}, {0.1f * x0, 300.0f}};
}

void RewardAlert::PopIn(Object* target, float delay) {
    if (!target) {
        return;
    }
    // The template's scale has to be read before it is set to zero, as it is the size the pop
    // grows back to.
    const glm::vec2 rest = glm::vec2(target->LocalScale());
    target->SetLocalScale2D(glm::vec2(0.0f));
    Handle<Object> h(target);
    FadeTo(h, 0.0f, 0.0f).RealTime();
    Sequence(this)
        .AppendInterval(delay)
        .Append(ScaleTo(h, rest, kPopSeconds).Ease(Ease::OutBack))
        .Join(FadeTo(h, 1.0f, kPopFadeSeconds))
        .RealTime();
}

void RewardAlert::PlayShowAnimation(AlertAnimation) {
    ShowShadowLayer();
    const float start = AnimationOriginalSale();
    if (_shineAniamtion) {
        _shineAniamtion->SetLocalScale2D(glm::vec2(start));
        FadeTo(_shineAniamtion, 0.0f, 0.0f).RealTime();
        Sequence(this)
            .AppendInterval(kShineAt)
            .Append(FadeTo(_shineAniamtion, 1.0f, kGrowSeconds))
            .Join(ScaleTo(_shineAniamtion, 1.0f, kGrowSeconds))
            .Then([shine = _shineAniamtion] {
                if (shine) {
                    // The rays keep turning behind the rewards.
                    RotateTo(shine, -360.0f, 12.0f, RotateMode::Relative).Loops(-1).RealTime();
                }
            })
            .RealTime();
    }
    // This sequence carries the callbacks too, so the popup is reported as shown at 1.9 s even
    // when the template has no gift.
    auto seq = Sequence(this);
    if (_skeletonGraphic) {
        _skeletonGraphic->SetLocalScale2D(glm::vec2(start));
        const auto p = GetShowPaths();
        // Three points are indexed, so an override of GetShowPaths must return at least that many.
        std::vector<PathSegment> path{{p[0], p[1], p[2]}};
        CurvePtr fly = AnimationCurvePools::Instance() ? AnimationCurvePools::Instance()->CollectRewardCurve : nullptr;
        auto move = PathTo(_skeletonGraphic, path, kFlySeconds);
        move = fly ? move.Ease(fly) : move.Ease(Ease::OutQuad);
        seq = seq.Append(move)
                  .Join(ScaleTo(_skeletonGraphic, 1.0f, kGrowSeconds).Ease(Ease::Linear))
                  .Append(ScaleTo(_skeletonGraphic, {1.25f, 0.8f}, kOpenWobbleSeconds / 2.0f).Ease(Ease::OutSine))
                  .Append(ScaleTo(_skeletonGraphic, 1.0f, kOpenWobbleSeconds / 2.0f).Ease(Ease::OutBack))
                  // The gift bursts open and leaves its rewards under the rays.
                  .Append(ScaleTo(_skeletonGraphic, kBurstScale, kBurstSeconds).Ease(Ease::OutQuad))
                  .Join(FadeTo(_skeletonGraphic, 0.0f, kBurstSeconds));
    }
    seq.InsertCallback(kFlySeconds + kParticleAfterOpen, [this] { Show(_particle.Get(), true); })
        .InsertCallback(kShowSeconds, [this] { AlertDidShow(); })
        .InsertCallback(kGiftSoundAt, [] { SoundManager::PlayEffect(SoundEffect::GiftFly); })
        .InsertCallback(kRewardSoundAt, [] { SoundManager::PlayEffect(SoundEffect::Reward); })
        .InsertCallback(kRewardsAt,
                        [this] {
                            if (_rewardTitle) {
                                _rewardTitle->SetActive(true);
                            }
                        })
        .RealTime();
    PopIn(_rewardTitle.Get(), kRewardsAt);
    PopIn(_rewardContainer ? &_rewardContainer->GetObject() : nullptr, kRewardsAt);
    // Starts 0.1 s after the rewards and is fully opaque at 1.8 s, just before taps are accepted.
    PopIn(_tapToContinue.Get(), kTapAt);
}

void RewardAlert::PlayDismissAnimation(AlertAnimation) {
    DismissShadowLayer();
    for (Object* o : {_rewardTitle.Get(), _rewardContainer ? &_rewardContainer->GetObject() : nullptr,
                      _tapToContinue.Get(), _shineAniamtion.Get(), _skeletonGraphic.Get()}) {
        if (o) {
            FadeTo(Handle<Object>(o), 0.0f, kFadeOutSeconds).RealTime();
        }
    }
    Sequence(this).AppendInterval(kDismissSeconds).Then([this] { AlertDidDismiss(); }).RealTime();
}

void RewardAlert::ClaimRewards() {
    if (_didClaim) {
        return;
    }
    // Set before the event is raised, so a listener that calls back into ClaimRewards cannot hand
    // out the nodes twice.
    _didClaim = true;
    // A copy: the listeners may take the nodes away.
    std::vector<Handle<RewardNode>> nodes = _rewardNodes;
    OnClaimRewards.Raise(nodes, 2.0f * AlertContainerScale());
    DismissAlert();
}

void RewardAlert::OnAlertClicked() {
    // Ignores taps during the show animation and once the dismissal has begun.
    if (IsEnabled() && IsDidShow() && !IsDismissing()) {
        ClaimRewards();
    }
}

bool RewardAlert::OnKeyBackClicked() {
    // The back key claims like a tap: nothing shown as won is lost.
    OnAlertClicked();
    // Returned even when the claim was refused because the popup is still opening or already
    // closing.
    return true;
}

// Leaves out nodes that are gone, so the result can be shorter than Rewards() and its indices need
// not match.
std::vector<RewardNode*> RewardAlert::RewardNodes() const {
    std::vector<RewardNode*> out;
    for (const auto& h : _rewardNodes) {
        if (h) {
            out.push_back(h.Get());
        }
    }
    return out;
}

namespace {

// The strings are the names templates use for these setters. Both values are read during Reload,
// so they have to be set before it to take effect.
const ComponentRegistrar<RewardNode> kRewardNode("RewardNode", [](ComponentFields<RewardNode>& f) {
    f.Field("iconPrefix", &RewardNode::SetIconPrefixString).Field("countOffset", &RewardNode::SetCountOffset);
});
const ComponentRegistrar<RewardAlert> kRewardAlert("RewardAlert", [](ComponentFields<RewardAlert>& f) {
    f.Field("type", &RewardAlert::SetType);
});

}  // namespace
}  // namespace lb
