#include "rooms/broken/TulipHelpAlert.h"

#include "engine/scene/OpacityGroup.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/animation/AnimationExtensions.h"
#include "framework/core/VTScheduler.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/ui/UiSound.h"
#include "framework/ui/VTImage.h"
#include "framework/ui/VTRawImageWebp.h"
#include "rooms/alerts/RoomAlertBuild.h"
#include "rooms/alerts/RoomAlerts.h"

namespace lb {
namespace {

constexpr const char* kKitAtlas = "ui/Kit.png";

template <class T>
Handle<T> Part(const VTAlertBase& alert, const char* name) {
    Object* container = alert.Container() != nullptr ? &alert.Container()->GetObject() : nullptr;
    Object* child = container != nullptr ? container->Find(name) : nullptr;
    T* component = child != nullptr ? child->Get<T>() : nullptr;
    return component != nullptr ? Handle<T>(component) : Handle<T>();
}

Object* ObjectOf(const Component* part) {
    return part != nullptr ? &part->GetObject() : nullptr;
}

}  // namespace

TulipHelpAlert* TulipHelpAlert::Create() {
    return BuildRoomAlert<TulipHelpAlert>(kAddress, {kKitAtlas, kRoomAlertsAtlas},
                                          [](TulipHelpAlert& alert) { alert.Init(); });
}

void TulipHelpAlert::LoadResources() {
    LoadSpriteAtlas(kKitAtlas);
    LoadSpriteAtlas(kRoomAlertsAtlas);
}

void TulipHelpAlert::Init() {
    VTAlertBase::Init();
    if (_letsgo) {
        return;  // showing runs Init again
    }
    _title = Part<VTLocalizedText>(*this, "Title");
    _info = Part<VTLocalizedText>(*this, "Info");
    _tipTitle1 = Part<VTLocalizedText>(*this, "TipTitle_1");
    _tipTitle2 = Part<VTLocalizedText>(*this, "TipTitle_2");
    _tipTitle3 = Part<VTLocalizedText>(*this, "TipTitle_3");
    _tapToContinue = Part<VTLocalizedText>(*this, "TapToContinue");
    _tipNode1 = Handle<Object>(ObjectOf(Part<VTNode>(*this, "TipNode_1").Get()));
    _tipNode2 = Handle<Object>(ObjectOf(Part<VTNode>(*this, "TipNode_2").Get()));
    _tipNode3 = Handle<Object>(ObjectOf(Part<VTNode>(*this, "TipNode_3").Get()));
    _arrow1 = Part<VTImage>(*this, "Arrow_1");
    _arrow2 = Part<VTImage>(*this, "Arrow_2");
    _arrow3 = Part<VTImage>(*this, "Arrow_3");
    _letsgo = Part<VTRawImageWebp>(*this, "Let'sGo");
    if (_letsgo) {
        _letsgo->ReloadWebpTextureSync(kLetsGoPicture);
    }
    // A tap anywhere closes it once it has appeared, outside as inside.
    AlertOptions().TouchOutsideClose = false;
}

void TulipHelpAlert::Pop(Object* part, float delay, glm::vec2 offset) {
    if (part == nullptr) {
        return;
    }
    Handle<Object> target(part);
    const glm::vec2 home = part->LocalPosition2D();
    part->SetLocalScale2D(glm::vec2(0.0f));
    part->GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
    part->SetLocalPosition2D(home + offset);
    auto grow = ScaleTo(target, 1.0f, kPopSeconds);
    if (ScaleCurve) {
        grow.Ease(ScaleCurve);
    } else {
        grow.Ease(Ease::OutBack);
    }
    auto sequence = Sequence(this).AppendInterval(delay).Append(grow).Join(
        FadeTo(target, 1.0f, kPopFadeSeconds).Ease(Ease::OutSine));
    if (offset != glm::vec2(0.0f)) {
        sequence.Join(MoveTo(target, home, kPopMoveSeconds).Ease(Ease::OutSine));
    }
}

void TulipHelpAlert::PlayShowAnimation(AlertAnimation /*animation*/) {
    if (!AlertOptions().Mute) {
        UiSound::Play(SoundEffect::AlertShow);
    }
    ShowShadowLayer();
    if (VTNode* container = Container()) {
        // The sheet stands still; its parts make the entrance.
        container->GetObject().SetLocalScale2D(glm::vec2(AlertContainerScale()));
        container->GetOpacityGroup().SetAlpha(1.0f);
    }
    struct TextStep {
        Handle<VTLocalizedText> text;
        float delay;
        glm::vec2 offset;
    };
    for (const TextStep& step :
         {TextStep{_title, 0.15f, {0.0f, 200.0f}}, TextStep{_tipTitle1, 0.15f, {0.0f, 20.0f}},
          TextStep{_tipTitle2, 0.45f, {0.0f, 20.0f}}, TextStep{_tipTitle3, 0.75f, {0.0f, 20.0f}}}) {
        if (step.text) {
            AnimationExtensions::DelayShowActionWithMove(*step.text, step.delay, step.offset);
        }
    }
    Pop(_tipNode1.Get(), 0.0f, {0.0f, 0.0f});
    Pop(ObjectOf(_arrow1.Get()), 0.15f, {-25.0f, 50.0f});
    Pop(_tipNode2.Get(), 0.3f, {-150.0f, 250.0f});
    Pop(ObjectOf(_arrow2.Get()), 0.45f, {50.0f, 0.0f});
    Pop(_tipNode3.Get(), 0.6f, {200.0f, -50.0f});
    Pop(ObjectOf(_arrow3.Get()), 0.75f, {-50.0f, -50.0f});
    Pop(ObjectOf(_letsgo.Get()), 0.9f, {0.0f, 0.0f});
    if (_tapToContinue) {
        AnimationExtensions::DelayShowAction(*_tapToContinue, 0.7f);
    }
    VTScheduler::PerformCallback(
        this, [this] { AlertDidShow(); }, kShownAfter, true);
}

void TulipHelpAlert::OnAlertClicked() {
    if (IsDidShow() && !IsDismissing()) {
        Dismiss();
    }
}

namespace {

const ComponentRegistrar<TulipHelpAlert> kTulipHelpAlert("TulipHelpAlert", [](ComponentFields<TulipHelpAlert>& f) {
    f.Field("ScaleCurve", &TulipHelpAlert::ScaleCurve);
});

}  // namespace
}  // namespace lb
