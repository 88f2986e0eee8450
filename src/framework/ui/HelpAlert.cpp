/*
 * Binds a help page's parts, fits its sheet to the screen and plays its entrance. Init finds the
 * parts by name under the container the first time and then calls FitResolution, which sets the
 * scale that the entrance later restores. PlayShowAnimation puts the sheet at rest, starts the
 * texts and the pops with staggered delays, and sets the timer that ends the entrance. Parts that
 * were not found stay null and are passed over, so an incomplete template still shows what it has.
 */
#include "framework/ui/HelpAlert.h"

#include <utility>

#include "engine/core/Diagnostics.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "framework/animation/AnimationExtensions.h"
#include "framework/localization/VTLanguage.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/ui/VTDeviceUtil.h"

namespace lb {
namespace {

// When each part of the entrance starts, and how far its text rises into place.
constexpr float kTitleDelay = 0.15f;
constexpr glm::vec2 kTitleRise{0.0f, 200.0f};
constexpr float kInfoDelay = 0.3f;
constexpr glm::vec2 kTipTitleRise{0.0f, 20.0f};
constexpr float kTapToContinueDelay = 0.7f;
constexpr float kArrowShift = 100.0f;
constexpr float kTipShift = 200.0f;

}  // namespace

// The base Init runs on each call, but the lookup and the fit below it run only on the first.
void HelpAlert::Init() {
    VTAlertBase::Init();
    if (_partsBound) {
        return;  // a pooled page keeps its parts
    }
    // Set before the lookups, so a part that is not found is reported once and not searched for
    // again on later calls.
    _partsBound = true;
    Object* container = Container() != nullptr ? &Container()->GetObject() : nullptr;
    auto child = [&](const char* name) -> Object* {
        Object* found = container != nullptr ? container->Find(name) : nullptr;
        if (found == nullptr) {
            Diagnostics::Report(ProblemKind::BadContent, GetObject().Path(),
                                std::string("a help page needs the child \"") + name + "\"");
        }
        return found;
    };
    // A child that exists but has no VTLocalizedText also gives an empty handle, without a report;
    // only an absent child is reported.
    auto text = [&](const char* name) {
        Object* o = child(name);
        return Handle<VTLocalizedText>(o != nullptr ? o->Get<VTLocalizedText>() : nullptr);
    };
    _title = text("Title");
    _info = text("Info");
    _tipTitle1 = text("TipTitle_1");
    _tipTitle2 = text("TipTitle_2");
    _tipTitle3 = text("TipTitle_3");
    _tapToContinue = text("TapToContinue");
    _tipNode1 = Handle<Object>(child("TipNode_1"));
    _tipNode2 = Handle<Object>(child("TipNode_2"));
    _tipNode3 = Handle<Object>(child("TipNode_3"));
    _arrow1 = Handle<Object>(child("Arrow_1"));
    _arrow2 = Handle<Object>(child("Arrow_2"));
    // The title's gradient follows the language by itself (VTLocalizedText::Reload).
    FitResolution();
}

void HelpAlert::FitResolution() {
    VTNode* container = Container();
    if (container == nullptr) {
        return;
    }
    const float width = container->GetObject().Size().x;
    const float fit = VTDeviceUtil::GetFitWinWidth();
    // A sheet that fits keeps the scale of 1 it started with. The second test also keeps a zero
    // width out of the division below.
    if (width <= fit || width <= 0.0f) {
        return;
    }
    // For example, a sheet 2000 wide with 1600 available gets the scale 0.8. Its height is then
    // set to the design height divided by 0.8, 1.25 times as much, which the scale brings back to
    // exactly the design height on screen.
    _fitScale = fit / width;
    container->SetScale(_fitScale);
    container->SetHeight(VTDeviceUtil::DesignWinHeight / _fitScale);
}

void HelpAlert::Pop(const Handle<Object>& part, float delay, glm::vec2 offset) {
    if (!part) {
        return;
    }
    // The resting placement is the template's; a page shown again starts from it, not from a cut entrance.
    const glm::vec2 home = part->LocalPosition2D();
    const glm::vec2 rest = glm::vec2(part->LocalScale());
    // The page reads from the right in Arabic, so its parts come in from the other side.
    if (VTLanguageManager::CurrentGameLanguage() == VTLanguageType::Arabic) {
        // A tip that starts at x -200 from its place starts at +200 instead; y is left as it is.
        offset.x = -offset.x;
    }
    KillTweens(part.Get(), true);
    // The hidden start state is set at once, not by the sequence, so the part stays unseen while
    // its delay runs.
    part->SetLocalScale2D(glm::vec2(0.0f));
    part->GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
    part->SetLocalPosition2D(home + offset);
    auto grow = ScaleTo(part, rest, kTipPopSeconds);
    if (ScaleCurve) {
        grow.Ease(ScaleCurve);
    } else {
        grow.Ease(Ease::OutBack);
    }
    // Append waits for the interval, and the joined tweens start together with the growth. With a
    // delay of 0.3 the fade ends at 0.45, the slide at 0.6 and the growth at 0.9 seconds.
    auto sequence = Sequence(part.Get())
                        .AppendInterval(delay)
                        .Append(grow)
                        .Join(FadeTo(part, 1.0f, kTipFadeSeconds).Ease(Ease::OutSine));
    // A part that pops in place, like the first tip, needs no move.
    if (offset != glm::vec2(0.0f)) {
        sequence.Join(MoveTo(part, home, kTipSlideSeconds).Ease(Ease::OutSine));
    }
    // Runs on real time like the input timer, so the two stay in step when game time is slowed or
    // stopped.
    sequence.RealTime();
}

void HelpAlert::BeginEntrance() {
    ShowShadowLayer();
    if (VTNode* container = Container()) {
        // The sheet stands still (a dismissal may have shrunk it); its parts make the entrance.
        KillTweens(&container->GetObject());
        // Goes back to the fitted scale, not to 1, or a sheet wider than the screen would overflow
        // it again.
        container->SetScale(_fitScale);
        container->GetOpacityGroup().SetAlpha(1.0f);
    }
}

void HelpAlert::ShowTexts() {
    if (_title) {
        AnimationExtensions::DelayShowActionWithMove(*_title, kTitleDelay, kTitleRise);
    }
    if (_info) {
        AnimationExtensions::DelayShowAction(*_info, kInfoDelay);
    }
    // Each tip title starts 0.15 seconds after its tip node, whose pops start at 0, 0.3 and 0.6.
    // Change these delays together with those in PlayShowAnimation.
    for (const auto& [title, delay] :
         {std::pair{_tipTitle1, 0.15f}, std::pair{_tipTitle2, 0.45f}, std::pair{_tipTitle3, 0.75f}}) {
        if (title) {
            AnimationExtensions::DelayShowActionWithMove(*title, delay, kTipTitleRise);
        }
    }
    if (_tapToContinue) {
        AnimationExtensions::DelayShowAction(*_tapToContinue, kTapToContinueDelay);
    }
}

void HelpAlert::AcceptInputAfter(float seconds) {
    Timers().After(
        this, seconds, [this] { AlertDidShow(); }, Clock::Real);
}

// Plays the same entrance whatever animation is asked for. Tips and arrows alternate 0.15 seconds
// apart. The last tip starts at 0.6 and grows for kTipPopSeconds, 0.6, so it ends at 1.2, which is
// kShowSeconds; a longer delay or growth needs a longer kShowSeconds, or input opens before the
// page is complete.
void HelpAlert::PlayShowAnimation(AlertAnimation /*animation*/) {
    BeginEntrance();
    ShowTexts();
    Pop(_tipNode1, 0.0f, {0.0f, 0.0f});
    Pop(_arrow1, 0.15f, {-kArrowShift, 0.0f});
    Pop(_tipNode2, 0.3f, {-kTipShift, 0.0f});
    Pop(_arrow2, 0.45f, {-kArrowShift, 0.0f});
    Pop(_tipNode3, 0.6f, {-kTipShift, 0.0f});
    AcceptInputAfter(kShowSeconds);
}

namespace {

// "type" goes through its setter while "ScaleCurve" is written directly. The operation lets a
// template's button call CloseButtonAction by name.
const ComponentRegistrar<HelpAlert> kHelpAlert("HelpAlert", [](ComponentFields<HelpAlert>& f) {
    f.Field("type", &HelpAlert::SetType)
        .Field("ScaleCurve", &HelpAlert::ScaleCurve)
        .Operation("CloseButtonAction", &HelpAlert::CloseButtonAction);
});

}  // namespace
}  // namespace lb
