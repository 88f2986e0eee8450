/*
 * Trims a won round's success popup to what the round paid and runs its entrance and exit by
 * itself, without calling the base class's animations. Create() builds and fills the popup, then
 * hides the rows that do not apply. Both animations are timed from constants in the header: the
 * parts' entrances are separate tweens over one clock, while the exit is a single sequence. Each
 * ends by reporting back through AlertDidShow() or AlertDidDismiss(), so those last steps must be
 * reached even when some part of the template is absent.
 */
#include "puzzle/level/alerts/TCGameSuccessAlert.h"

#include <utility>

#include "engine/scene/OpacityGroup.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutGroup.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/AlertRole.h"
#include "framework/ui/BaseUIPanel.h"
#include "framework/ui/VTImage.h"
#include "puzzle/level/hud/LevelUi.h"

namespace lb {
namespace {

constexpr float kPopSeconds = 0.4f;
constexpr float kPopFadeSeconds = 0.2f;
constexpr float kFadeOutSeconds = 0.25f;
constexpr float kRewardLeaveSeconds = 0.2f;
constexpr const char* kKey = "Container/KeyReward";
constexpr const char* kRays = "Container/Rays";
constexpr const char* kTitle = "Container/TitlePlate";
constexpr const char* kBonus = "Container/Bonus";
constexpr const char* kTap = "Container/TapToContinue";

// An inactive part counts as absent. That is how a row KeepRoundRewards() switched off drops out
// of the entrance without a check at each call.
Handle<Object> Part(Object& root, const char* path) {
    Object* part = root.Find(path);
    return Handle<Object>(part && part->ActiveSelf() ? part : nullptr);
}

// Hidden until `delay`, then it grows to its resting scale and fades in (real time).
void PopPart(const Tracked& owner, const Handle<Object>& part, float delay) {
    if (!part) {
        return;
    }
    // The resting scale is read from the part before it is shrunk to zero, so the part must stand
    // at full size when this is called. A call in the middle of an earlier pop would take the
    // half-grown scale as the rest.
    const glm::vec2 rest = glm::vec2(part->LocalScale());
    part->SetLocalScale2D(glm::vec2(0.0f));
    part->GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
    Sequence(&owner)
        .AppendInterval(delay)
        .Append(ScaleTo(part, rest, kPopSeconds).Ease(Ease::OutBack))
        .Join(FadeTo(part, 1.0f, kPopFadeSeconds))
        .RealTime();
}

}  // namespace

TCGameSuccessAlert* TCGameSuccessAlert::Create(std::shared_ptr<GameData> gameData, std::vector<RewardPtr> rewards) {
    auto* alert = Build<TCGameSuccessAlert>(kAddress);
    if (alert) {
        alert->Setup(std::move(gameData), std::move(rewards), false);
        // Comes after Setup(), so the parts switched off here stay off whatever Setup() did with
        // them.
        alert->KeepRoundRewards();
    }
    return alert;
}

void TCGameSuccessAlert::KeepRoundRewards() {
    Object& root = GetObject();
    for (const char* paid : {"Container/RewardAnimation", "Container/RewardAnimationTulip", "Container/Bonus/BonusCoin",
                             "Container/Bonus/BonusStar", "Container/Bonus/BonusTulip"}) {
        level_ui::SetActive(root, paid, false);
    }
    // With no energy to show the whole row goes, and PopPart() then skips it.
    level_ui::SetActive(root, kBonus, ShownEnergy() > 0);
    // The row's children have just been switched off, so the layout is rebuilt to place what is
    // left.
    if (auto* layout = level_ui::Find<HorizontalLayout>(root, kBonus)) {
        layout->Rebuild();
    }
}

void TCGameSuccessAlert::PlayShowAnimation(AlertAnimation /*animation*/) {
    // Stays unreadable until the sequence at the end turns it back on at kShownAt, 0.25 + 0.15 +
    // 0.45 = 0.85 s. The last pop, the bonus row, also ends then: 0.45 + 0.4 = 0.85 s.
    SetReadable(false);
    Object& root = GetObject();
    if (VTImage* shade = ShadowLayer()) {
        // The tween's callbacks hold a handle, not the raw pointer, and test it on each call, as
        // the shade may go before the fade ends.
        Handle<VTImage> shadow(shade);
        shade->SetOpacity(0.0f);
        FloatTo(
            this, [shadow] { return shadow ? shadow->Opacity() : 0.0f; },
            [shadow](const float& v) {
                if (shadow) {
                    shadow->SetOpacity(v);
                }
            },
            AlertShadowOpacity(), kShadowSeconds)
            .RealTime();
    }
    if (VTNode* container = Container()) {
        // The sheet stands at its size and comes in with the shade; its parts make the entrance.
        Handle<Object> sheet(&container->GetObject());
        // A tween left on the sheet would go on writing the scale and opacity set just below.
        KillTweens(sheet.Get());
        container->SetScale(AlertContainerScale());
        sheet->GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
        FadeTo(sheet, 1.0f, kShadowSeconds).Ease(Ease::OutSine).RealTime();
    }
    if (AlertRole* role = _role.Get()) {
        role->ShowInAlert();
    }
    if (BaseUIPanel* strip = _topUI.Get()) {
        strip->ShowUI(true, 0.0f);
    }
    PopPart(*this, Part(root, kBonus), kBonusAt);
    // The tap line already breathes on its scale: it fades in.
    if (Handle<Object> tap = Part(root, kTap)) {
        tap->GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
        Sequence(this).AppendInterval(kTapAt).Append(FadeTo(tap, 1.0f, kPopFadeSeconds)).RealTime();
    }
    // The rays and the key share one start, 0.25 s, and the title follows at 0.40 s, before their
    // 0.4 s pop is over.
    PopPart(*this, Part(root, kRays), kRewardAt);
    PopPart(*this, Part(root, kKey), kRewardAt);
    PopPart(*this, Part(root, kTitle), kRewardAt + kTitleAfterReward);
    Sequence(this)
        .AppendInterval(kShownAt)
        .Then([this] {
            SetReadable(true);
            AlertDidShow();
        })
        .RealTime();
    SoundManager::PlayEffect(SoundEffect::GameSuccess);
}

void TCGameSuccessAlert::PlayDismissAnimation(AlertAnimation /*animation*/) {
    LandRewards();
    Object& root = GetObject();
    for (const char* reward : {kKey, kRays}) {
        if (Handle<Object> part = Part(root, reward)) {
            ScaleTo(part, 0.0f, kRewardLeaveSeconds).Ease(Ease::InBack).RealTime();
        }
    }
    // The energy sets off now because its counter is on the strip, which stays until 0.15 + 0.8 =
    // 0.95 s.
    CollectEnergyAction();
    // Without a container the handle is empty and just the sheet's fade is skipped; the sequence
    // still runs to AlertDidDismiss() at 0.95 + 0.3 = 1.25 s.
    Handle<Object> sheet(Container() ? &Container()->GetObject() : nullptr);
    Sequence(this)
        .AppendInterval(kFadeAfter)
        .Then([this, sheet] {
            DismissShadowLayer();
            if (AlertRole* role = _role.Get()) {
                role->DismissInAlert();
            }
            if (sheet) {
                FadeTo(sheet, 0.0f, kFadeOutSeconds).Ease(Ease::OutSine).RealTime();
            }
        })
        .AppendInterval(kStripOutAfterFade)
        .Then([this] {
            if (BaseUIPanel* strip = _topUI.Get()) {
                strip->HiddenUI(true, 0.0f);
            }
        })
        .AppendInterval(kDismissedAfterStrip)
        .Then([this] { AlertDidDismiss(); })
        .RealTime();
}

namespace {

const ComponentRegistrar<TCGameSuccessAlert> kTCGameSuccessAlert(
    "TCGameSuccessAlert", [](ComponentFields<TCGameSuccessAlert>& f) {
        f.Field("type", &TCGameSuccessAlert::SetType)
            .Operation("CloseButtonAction", &TCGameSuccessAlert::CloseButtonAction);
    });

}  // namespace
}  // namespace lb
