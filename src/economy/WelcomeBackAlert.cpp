/*
 * Shows the welcome-back gift and hands its reward nodes over when the player claims it. Init
 * looks up the template's parts by name, clones one node per reward, lays them out in a row and
 * finally fits everything to the screen width. The show animation starts from the positions and
 * visibility that fitting left behind, so it has to come after Init. A tap or the back key leads
 * to Claim, which raises OnClaimRewards once and then dismisses the alert.
 */
#include "economy/WelcomeBackAlert.h"

#include <cmath>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/WelcomeBackData.h"
#include "economy/views/RewardViews.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/core/Diagnostics.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTDeviceUtil.h"

namespace lb {
namespace {

constexpr float kPopSeconds = 0.4f;
constexpr float kFadeSeconds = 0.25f;
constexpr float kMessageDelay = 0.05f;
constexpr float kTapDelay = 0.1f;
constexpr float kSlideSeconds = 0.4f;
constexpr float kSlideDistance = 400.0f;
constexpr float kShineTurnSeconds = 12.0f;

void PopIn(const Tracked* owner, Object* target, float delay) {
    if (!target) {
        return;
    }
    // The template's scale has to be read before it is set to zero, since it is the value the pop
    // returns to.
    const glm::vec2 rest(target->LocalScale());
    Handle<Object> h(target);
    target->SetLocalScale2D(glm::vec2(0.0f));
    // A fade of zero length hides the target at once, so it does not show during the delay.
    FadeTo(h, 0.0f, 0.0f).RealTime();
    Sequence(owner)
        .AppendInterval(delay)
        .Append(ScaleTo(h, rest, kPopSeconds).Ease(Ease::OutBack))
        .Join(FadeTo(h, 1.0f, kPopSeconds / 2.0f))
        .RealTime();
}

void SetText(Object* o, const char* key) {
    // A missing object, or one without a text component, is skipped.
    if (VTText* text = o ? o->Get<VTText>() : nullptr) {
        text->SetTextString(VTLocalizedText::GetLocalizedString(key, LocalizedFileTag::Game));
    }
}

}  // namespace

WelcomeBackAlert* WelcomeBackAlert::Create(World& world) {
    return BuildAlert<WelcomeBackAlert>(world, kAddress, {kAtlas, RewardNode::kAtlas},
                                        [](auto& alert) { alert.Init(); });
}

void WelcomeBackAlert::LoadResources() {
    LoadSpriteAtlas(kAtlas);
    LoadSpriteAtlas(RewardNode::kAtlas);
}

void WelcomeBackAlert::Init() {
    VTAlertBase::Init();
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    // Without a container each lookup gives an empty handle, and the later steps test their
    // handles, so a missing part is left out instead of stopping the alert.
    auto find = [&](const char* name) { return Handle<Object>(c ? c->Find(name) : nullptr); };
    _shineAniamtion = find("Shine");
    _tapToContinue = find("TapToContinue");
    _message = find("Message");
    _title = find("Title");
    _rewardsLayoutGroup = find("Rewards");
    _leftCharacter = find("LeftCharacter");
    _rightCharacter = find("RightCharacter");
    SetText(find("Title/TitleLabel").Get(), "WelcomeBack.title");
    SetText(_message.Get(), "WelcomeBack.info");
    if (_tapToContinue && _tapToContinue->Get<VTText>()) {
        _tapToContinue->Get<VTText>()->SetTextString(
            VTLocalizedText::GetLocalizedString(RewardAlert::kTapKey, LocalizedFileTag::Common));
    }
    // If the user, the record or its configuration is missing, cfg stays null and the alert opens
    // without rewards.
    auto user = DataManager::CurrentUser();
    auto record = user ? user->WelcomeBackData() : nullptr;
    auto cfg = record ? record->WelcomeBackCfg() : nullptr;
    Object* templ = c ? c->Find("RewardNode") : nullptr;
    if (templ) {
        // The template node serves only as a source for clones and stays hidden; each clone is
        // switched on by itself.
        templ->SetActive(false);
    }
    if (cfg && templ && _rewardsLayoutGroup) {
        _rewardList = cfg->GetRewards();
        std::vector<RewardNode*> made;
        for (const RewardPtr& reward : _rewardList) {
            RewardNode* node = templ->Clone(_rewardsLayoutGroup.Get()).Get<RewardNode>();
            if (!node) {
                continue;
            }
            node->GetObject().SetActive(true);
            node->Reload(reward, true);
            node->SetScale(kRewardScale);
            made.push_back(node);
            // Handles are kept instead of raw pointers because nodes may be gone later;
            // RewardNodes leaves out the empty ones.
            _rewards.push_back(Handle<RewardNode>(node));
        }
        // One row, centred, in the order of the gift.
        float width = 0.0f;
        for (RewardNode* node : made) {
            width += node->Width() * kRewardScale;
        }
        // Gaps lie only between nodes. The empty case is handled apart because size() - 1 is
        // unsigned and would wrap round.
        width += kRewardGap * static_cast<float>(made.empty() ? 0 : made.size() - 1);
        // Two nodes 100 wide after scaling, with a gap of 20, take 220; x starts at -110 and the
        // centres land at -60 and 60.
        float x = -width / 2.0f;
        for (RewardNode* node : made) {
            const float w = node->Width() * kRewardScale;
            node->SetAnchoredPosition({x + w / 2.0f, 0.0f});
            x += w + kRewardGap;
        }
    }
    // This has to come before the show animation, which reads _showCharacters and takes the
    // characters' current positions as their resting places.
    FitResolution();
}

// Narrow screens shrink the alert and wide ones never enlarge it. A width of 93.4% of the design
// rounds to a scale of 0.93. Below kMinScale the characters are hidden and the scale stays at
// kMinScale. showCharacters may be null when only the scale is wanted.
float WelcomeBackAlert::FitScale(float fitWidth, bool* showCharacters) {
    float s = 1.0f;
    if (fitWidth < kDesignWidth) {
        s = std::round(fitWidth / kDesignWidth * 100.0f) / 100.0f;
    }
    const bool show = s >= kMinScale;
    if (showCharacters) {
        *showCharacters = show;
    }
    return show ? s : kMinScale;
}

void WelcomeBackAlert::FitResolution() {
    const float s = FitScale(VTDeviceUtil::GetFitWinWidth(), &_showCharacters);
    // The characters stand at +-kCharacterX x s beside the sheet, at scale s. Inside the container they take its
    // scale already, so they are placed and sized in its units.
    for (const auto& [role, side] : {std::pair{_leftCharacter, -1.0f}, std::pair{_rightCharacter, 1.0f}}) {
        if (!role) {
            continue;
        }
        const bool inside = Container() && role->Parent() == &Container()->GetObject();
        // A character inside the container would be scaled twice if s were applied here as well.
        const float own = inside ? 1.0f : s;
        role->SetActive(_showCharacters);
        role->SetLocalScale2D(glm::vec2(own));
        role->SetLocalPosition2D({side * kCharacterX * own, role->LocalPosition2D().y});
    }
    if (Container()) {
        Container()->SetScale(s);
    }
}

std::vector<RewardNode*> WelcomeBackAlert::RewardNodes() const {
    std::vector<RewardNode*> nodes;
    for (const Handle<RewardNode>& n : _rewards) {
        if (n) {
            nodes.push_back(n.Get());
        }
    }
    return nodes;
}

void WelcomeBackAlert::PlayShowAnimation(AlertAnimation) {
    ShowShadowLayer();
    if (Container()) {
        // Makes the container opaque at once, leaving the visible fading to its parts.
        FadeTo(Handle<Object>(&Container()->GetObject()), 1.0f, 0.0f).RealTime();
    }
    PopIn(this, _title.Get(), 0.0f);
    PopIn(this, _rewardsLayoutGroup.Get(), 0.0f);
    PopIn(this, _shineAniamtion.Get(), 0.0f);
    PopIn(this, _message.Get(), kMessageDelay);
    PopIn(this, _tapToContinue.Get(), kTapDelay);
    if (_shineAniamtion) {
        RotateTo(_shineAniamtion, -360.0f, kShineTurnSeconds, RotateMode::Relative).Loops(-1).RealTime();
    }
    for (const auto& [role, side] : {std::pair{_leftCharacter, -1.0f}, std::pair{_rightCharacter, 1.0f}}) {
        if (!role || !_showCharacters) {
            continue;
        }
        // The fitted position is read before the character is moved out. With a rest of -300 the
        // left one starts at -700 and slides back; the right one mirrors it.
        const glm::vec2 rest = role->LocalPosition2D();
        role->SetLocalPosition2D({rest.x + side * kSlideDistance, rest.y});
        MoveTo(role, rest, kSlideSeconds).Ease(Ease::OutBack).RealTime();
    }
    SoundManager::PlayEffect(SoundEffect::Reward);
    // A timer reports the alert as shown, not the tweens. The last pop ends 0.5 seconds in (0.1
    // delay plus 0.4), so a change to those times calls for a look at kShownAfter too.
    Timers().After(this, kShownAfter, [this] { AlertDidShow(); });
}

void WelcomeBackAlert::PlayDismissAnimation(AlertAnimation) {
    DismissShadowLayer();
    // The rewards row is not faded here: Claim has passed its nodes to the OnClaimRewards
    // listeners before dismissing.
    for (const Handle<Object>& o : {_title, _message, _tapToContinue, _shineAniamtion}) {
        if (o) {
            FadeTo(o, 0.0f, kFadeSeconds).RealTime();
        }
    }
    for (const auto& [role, side] : {std::pair{_leftCharacter, -1.0f}, std::pair{_rightCharacter, 1.0f}}) {
        if (role) {
            MoveBy(role, {side * kSlideDistance, 0.0f}, kSlideSeconds).Ease(Ease::InBack).RealTime();
            // The fade ends at 0.25 seconds, before the 0.4-second slide, so the characters vanish
            // while still moving.
            FadeTo(role, 0.0f, kFadeSeconds).RealTime();
        }
    }
    // As with showing, the end is timed separately; kDismissedAfter should cover the 0.4-second
    // slide.
    Timers().After(this, kDismissedAfter, [this] { AlertDidDismiss(); });
}

void WelcomeBackAlert::Claim() {
    if (_didClaim || !IsEnabled()) {
        return;
    }
    // Set before the event is raised, so a second tap, or a listener that calls back into Claim,
    // cannot hand out the gift twice.
    _didClaim = true;
    // Listeners get twice the container's scale: 0.9 gives 1.8, and without a container it is 2.
    const float scale = Container() ? 2.0f * Container()->ScaleX() : 2.0f;
    // Raised before Dismiss, so listeners receive the nodes before the closing animation begins.
    OnClaimRewards.Raise(_rewards, scale);
    Dismiss();
}

void WelcomeBackAlert::OnAlertClicked() {
    Claim();
}

// The back key takes the gift like a tap, so it is never lost.
bool WelcomeBackAlert::OnKeyBackClicked() {
    // Presses while the alert is still appearing or already closing claim nothing, but the method
    // returns true for them as well.
    if (IsDidShow() && !IsDismissing()) {
        Claim();
    }
    return true;
}

namespace {
// The field callback binds nothing, because Init finds the parts by their names.
const ComponentRegistrar<WelcomeBackAlert> kWelcomeBackAlert("WelcomeBackAlert",
                                                             [](ComponentFields<WelcomeBackAlert>&) {});
}  // namespace

}  // namespace lb
