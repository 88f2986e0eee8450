// The animation and count-down components as templates name them.

#include "engine/template/ComponentRegistry.h"
#include "framework/animation/AnimationPools.h"
#include "framework/timers/CountDownButton.h"
#include "framework/timers/TimePanel.h"
#include "framework/timers/TimerLabel.h"

namespace lb {
namespace {

// The quoted string is the name templates use for the type, so changing it means changing the
// templates that name it.
const ComponentRegistrar<AnimationNode> kAnimationNode("AnimationNode");

// Each entry ties a curve's name in the template to the member that receives it. A curve has to be
// listed here for a template to fill it by name. StickerTag tests both the pool and the curve, and
// sets no easing from the pool when either is absent.
const ComponentRegistrar<AnimationCurvePools> kAnimationCurvePools(
    "AnimationCurvePools", [](ComponentFields<AnimationCurvePools>& f) {
        f.Field("AlertShowScale", &AnimationCurvePools::AlertShowScale)
            .Field("AlertShowOpacity", &AnimationCurvePools::AlertShowOpacity)
            .Field("AlertDismissScale", &AnimationCurvePools::AlertDismissScale)
            .Field("AlertDismissOpacity", &AnimationCurvePools::AlertDismissOpacity)
            .Field("UIPanelShow", &AnimationCurvePools::UIPanelShow)
            .Field("UIPanelDismiss", &AnimationCurvePools::UIPanelDismiss)
            .Field("BonusCoinsCurve", &AnimationCurvePools::BonusCoinsCurve)
            .Field("CollectGoalCurve", &AnimationCurvePools::CollectGoalCurve)
            .Field("CollectRewardCurve", &AnimationCurvePools::CollectRewardCurve)
            .Field("SlotBuildScale", &AnimationCurvePools::SlotBuildScale)
            .Field("CostStarAnimationCurve", &AnimationCurvePools::CostStarAnimationCurve)
            .Field("ElementReboundMove", &AnimationCurvePools::ElementReboundMove)
            .Field("ElementCombineEffect", &AnimationCurvePools::ElementCombineEffect)
            .Field("ElementPlaneFly", &AnimationCurvePools::ElementPlaneFly)
            .Field("ElementBilliardMove", &AnimationCurvePools::ElementBilliardMove)
            .Field("ItemMergeScale", &AnimationCurvePools::ItemMergeScale)
            .Field("MergeNodeShow", &AnimationCurvePools::MergeNodeShow)
            .Field("MergeNodeSelectShow", &AnimationCurvePools::MergeNodeSelectShow)
            .Field("MergeTipMove", &AnimationCurvePools::MergeTipMove);
    });

// These fields go through setters instead of straight into members, so the label handles each
// value itself. Their names start in lower case, unlike the curves' above.
const ComponentRegistrar<TimerLabel> kTimerLabel("TimerLabel", [](ComponentFields<TimerLabel>& f) {
    f.Field("perfectWidth", &TimerLabel::SetPerfectWidth)
        .Field("offset", &TimerLabel::SetOffset)
        .Field("prefix", &TimerLabel::SetPrefix);
});

// Registered without fields, so nothing about it is configured by name here; StickerTag::Init, for
// one, supplies its time source in code.
const ComponentRegistrar<TimePanel> kTimePanel("TimePanel");
const ComponentRegistrar<CountDown> kCountDown("CountDown");

const ComponentRegistrar<CountDownButton> kCountDownButton("CountDownButton", [](ComponentFields<CountDownButton>& f) {
    // The template gives the style as text, and this table turns it into the enum value: "Blue"
    // becomes VideoButtonStyle::Blue. A further style needs its own pair here.
    f.Enum("buttonStyle", &CountDownButton::SetButtonStyle,
           {{"Green", VideoButtonStyle::Green}, {"Blue", VideoButtonStyle::Blue}});
});

}  // namespace
}  // namespace lb
