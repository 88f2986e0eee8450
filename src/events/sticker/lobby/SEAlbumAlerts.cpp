/*
 * Builds and runs three popups: a help window with pictures, a reward window whose box skin
 * depends on the set, and a grand reward window showing an avatar and a frame. Each Create hands
 * BuildAlert a callback that runs the popup's Init. The grand reward popup also drives its own
 * show and dismiss animations, with timers that report when each is over. Its claim event is
 * raised at most once, by a tap or the back key, and only after it counts as shown.
 */
#include "events/sticker/lobby/SEAlbumAlerts.h"

#include <fmt/format.h>

#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/animation/AnimationExtensions.h"
#include "framework/core/VTScheduler.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/skeleton/VTSkeleton.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTDeviceUtil.h"
#include "framework/ui/VTImage.h"
#include "framework/ui/VTRawImageWebp.h"

namespace lb {
namespace {

// kDismissSeconds must not be shorter than this, or the grand reward popup would report its
// dismissal before the fades end.
constexpr float kFadeOutSeconds = 0.25f;

// Accepts an empty handle, so callers can pass parts that the layout lacks.
void FadeOut(const Handle<Object>& part) {
    if (part) {
        FadeTo(part, 0.0f, kFadeOutSeconds).Ease(Ease::OutSine).RealTime();
    }
}

}  // namespace

SEHelpAlert* SEHelpAlert::Create(World& world) {
    return BuildAlert<SEHelpAlert>(world, kAddress, {}, [](SEHelpAlert& alert) { alert.Init(); });
}

void SEHelpAlert::Init() {
    HelpAlert::Init();
    for (const char* picture : {"TipNode_1/RawImage", "TipNode_2/RawImage", "TipNode_3/RawImage"}) {
        LoadWebpTexture(picture);
    }
}

SERewardAlert* SERewardAlert::Create(World& world, std::vector<RewardPtr> rewards, float x, float y, int setID) {
    // The callback captures the arguments by reference and moves rewards out, so it has to run
    // before Create returns and can deliver the list only once.
    return BuildAlert<SERewardAlert>(world, kAddress, {}, [&](SERewardAlert& alert) {
        alert.Init(std::move(rewards), {x, y}, setID);
    });
}

void SERewardAlert::Init(std::vector<RewardPtr> rewards, glm::vec2 position, int setID) {
    RewardAlert::Init(std::move(rewards), position);
    // The tap that closes it is the claim: neither the back key nor a tap outside may close it unpaid.
    AlertOptions().KeyBackCloseAlert = false;
    AlertOptions().TouchOutsideClose = false;
    _setID = setID;
    // If the skeleton or its box is absent, only the skin and idle animation are skipped; the
    // options and set id above are already in place.
    Object* box = _skeletonGraphic ? _skeletonGraphic->Find("Box") : nullptr;
    if (auto* skeleton = box ? box->Get<VTSkeletonGraphic>() : nullptr) {
        // Set 3 selects the skin "Box_3", so each set id in use needs a skin of that name.
        skeleton->SetSkin(fmt::format("Box_{}", setID));
        skeleton->SetAnimation("Idle", true);
    }
}

// Three path points, the upper two scaled from the box's local x. With x = 200 they are (0, 0),
// (120, 300) and (20, 300); without a skeleton x is 0 and all three lie on one vertical line.
std::vector<glm::vec2> SERewardAlert::GetShowPaths() const {
    const float x = _skeletonGraphic ? _skeletonGraphic->LocalPosition2D().x : 0.0f;
    return {{0.0f, 0.0f}, {0.6f * x, 300.0f}, {0.1f * x, 300.0f}};
}

SEGrandRewardAlert* SEGrandRewardAlert::Create(World& world, int avatarID, int frameID) {
    return BuildAlert<SEGrandRewardAlert>(world, kAddress, {"Alert/Settings/Profile.png"},
                                          [&](SEGrandRewardAlert& alert) { alert.Init(avatarID, frameID); });
}

void SEGrandRewardAlert::Init(int avatarID, int frameID) {
    VTAlertBase::Init();
    // Create passes this same atlas path to BuildAlert, so change both together.
    LoadSpriteAtlas("Alert/Settings/Profile.png");
    AlertOptions().KeyBackCloseAlert = false;
    AlertOptions().TouchOutsideClose = false;
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    // Returning here leaves every part handle empty, which is why the later methods test each part
    // before using it.
    if (!c) {
        return;
    }
    _shineAniamtion = Handle<Object>(c->Find("Shine"));
    _tapToContinue = Handle<Object>(c->Find("TapToContinue"));
    _rewardContainer = Handle<Object>(c->Find("Rewards"));
    _rewardTitle = Handle<Object>(c->Find("Title"));
    _avatar = Handle<Object>(c->Find("Rewards/Avatar"));
    _frame = Handle<Object>(c->Find("Rewards/Frame"));
    if (Object* firework = c->Find("Firework")) {
        _firework = Handle<VTSkeletonGraphic>(firework->Get<VTSkeletonGraphic>());
    }
    if (auto* image = _avatar ? _avatar->Get<VTImage>() : nullptr) {
        // Avatar 12 uses the atlas entry "Profile-Avatar-12"; the frame below follows the same
        // pattern with its own id.
        image->SetAtlasName(fmt::format("Profile-Avatar-{}", avatarID));
    }
    if (auto* image = _frame ? _frame->Get<VTImage>() : nullptr) {
        image->SetAtlasName(fmt::format("Profile-Frame-{}", frameID));
    }
    if (_rewardTitle) {
        if (Object* label = _rewardTitle->Find("TitleLabel"); label && label->Get<VTText>()) {
            label->Get<VTText>()->SetTextString(
                VTLocalizedText::GetLocalizedString("Common.YourRewards", LocalizedFileTag::Common));
        }
        // Hidden until the title timer in PlayShowAnimation activates it.
        _rewardTitle->SetActive(false);
    }
}

float SEGrandRewardAlert::AlertContainerScale() const {
    return VTDeviceUtil::IsPadResolution() ? kPadScale : 1.0f;
}

void SEGrandRewardAlert::PlayShowAnimation(AlertAnimation) {
    ShowShadowLayer();
    if (_firework) {
        _firework->SetAnimation("Show", false);
    }
    if (_shineAniamtion) {
        // A fade of zero length makes the shine transparent at once, so the sequence below can
        // bring it in from nothing.
        FadeTo(_shineAniamtion, 0.0f, 0.0f).RealTime();
    }
    Handle<Object> firework(_firework ? &_firework->GetObject() : nullptr);
    auto sequence = Sequence(this).AppendInterval(kShineWait);
    if (_shineAniamtion) {
        sequence = sequence.Append(FadeTo(_shineAniamtion, 1.0f, kShineFade).Ease(Ease::Linear));
    }
    if (firework) {
        // Join runs this alongside the shine's fade, so the firework disappears while the shine
        // appears.
        sequence = sequence.Join(FadeTo(firework, 0.0f, kShineFade).Ease(Ease::Linear));
    }
    // Kept so that PlayDismissAnimation can stop it midway.
    _fadeSequence = sequence.RealTime();
    Timers().After(this, kTitleDelay, [this] {
        if (_rewardTitle) {
            _rewardTitle->SetActive(true);
            if (auto* node = _rewardTitle->Get<VTNode>()) {
                AnimationExtensions::ShowAction(*node);
            }
        }
        SoundManager::PlayEffect(SoundEffect::Reward);
    });
    if (auto* rewards = _rewardContainer ? _rewardContainer->Get<VTNode>() : nullptr) {
        AnimationExtensions::ShowAction(*rewards);
    }
    if (auto* tap = _tapToContinue ? _tapToContinue->Get<VTLocalizedText>() : nullptr) {
        AnimationExtensions::DelayShowAction(*tap, kTapDelay);
    }
    // The popup is reported as shown after a fixed time, not when the animations finish, so
    // kShownAfter has to be kept in step with their delays by hand.
    Timers().After(
        this, kShownAfter, [this] { AlertDidShow(); }, Clock::Real);
}

void SEGrandRewardAlert::OnAlertClicked() {
    // Taps during the show or dismiss animation are dropped, and so is a second tap after a claim.
    if (!IsDidShow() || IsDismissing() || _didClaim) {
        return;
    }
    // Set before the event is raised, so a listener that leads back into this method cannot claim
    // twice.
    _didClaim = true;
    OnClaimRewards.Raise();
    Dismiss();
}

bool SEGrandRewardAlert::OnKeyBackClicked() {
    // The back key claims like a tap: the album's grand reward is never left unpaid.
    OnAlertClicked();
    // Also returned when the click was ignored, so the result does not tell whether a claim took
    // place.
    return true;
}

void SEGrandRewardAlert::PlayDismissAnimation(AlertAnimation) {
    DismissShadowLayer();
    // Must come before the fades: a sequence still running would go on changing the opacity of the
    // shine and firework while they fade out.
    _fadeSequence.Kill();
    for (const Handle<Object>& part : {_rewardTitle, _rewardContainer, _tapToContinue, _shineAniamtion}) {
        FadeOut(part);
    }
    if (_firework) {
        FadeOut(Handle<Object>(&_firework->GetObject()));
    }
    // This timer, not the end of the fades, completes the dismissal, so it finishes even when
    // every part is absent.
    Timers().After(
        this, kDismissSeconds, [this] { AlertDidDismiss(); }, Clock::Real);
}

namespace {

// Ties the name "ScaleCurve" to the member, so renaming either side means updating this line. The
// other two popups register no fields.
const ComponentRegistrar<SEHelpAlert> kSEHelpAlert("SEHelpAlert", [](ComponentFields<SEHelpAlert>& f) {
    f.Field("ScaleCurve", &SEHelpAlert::ScaleCurve);
});
const ComponentRegistrar<SERewardAlert> kSERewardAlert("SERewardAlert");
const ComponentRegistrar<SEGrandRewardAlert> kSEGrandRewardAlert("SEGrandRewardAlert");

}  // namespace
}  // namespace lb
