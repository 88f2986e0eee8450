/*
 * Plays a one-shot hint in which a brush crosses a line of text while a band mask uncovers it at
 * the same pace. Create builds the node from its template and leaves it hidden; ShowAction resets
 * it, shows it and runs one timeline, whose last callback starts HideAction. The playing flag
 * stays set from ShowAction until the hide fade ends or Kill steps in, so a repeated ShowAction
 * cannot restart the tip midway. The stroke lives in _seq while the closing fade is a separate
 * tween on the mask, so Kill has to stop both.
 */
#include "rooms/alerts/LockedRoomHintTip.h"

#include "engine/core/Diagnostics.h"
#include "engine/scene/BandMask.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/Tweens.h"
#include "framework/localization/VTLocalizedText.h"

namespace lb {
namespace {

// The mask is a band twice the tip's width: at a third of its sweep per unit of fill, its right edge
// stands at the painted end while its left edge stays beyond the tip's left side.
constexpr float kBandWidths = 2.0f;
constexpr float kBandSweep = 3.0f;

void SetAlpha(const Handle<Object>& part, float alpha) {
    if (part) {
        part->GetOrAdd<OpacityGroup>().SetAlpha(alpha);
    }
}

}  // namespace

LockedRoomHintTip* LockedRoomHintTip::Create(Object* parent) {
    if (!TemplateLoader::HasInstance() || parent == nullptr) {
        return nullptr;
    }
    Object* built = TemplateLoader::Instance().Instantiate(kAddress, parent->GetWorld(), parent);
    auto* tip = built ? built->Get<LockedRoomHintTip>() : nullptr;
    if (tip == nullptr) {
        Diagnostics::Report(ProblemKind::MissingAsset, kAddress, "no locked-room tip is built there");
        if (built) {
            built->Destroy();
        }
        return nullptr;
    }
    tip->Init();
    built->SetActive(false);
    return tip;
}

void LockedRoomHintTip::Init() {
    Object& root = GetObject();
    _paint = Handle<Object>(root.Find("Container/Mask/Paint"));
    _paintBrush = Handle<Object>(root.Find("Container/PaintBrush"));
    _mask = Handle<Object>(root.Find("Container/Mask"));
    Object* text = root.Find("Container/Mask/Text");
    _text = Handle<VTLocalizedText>(text ? text->Get<VTLocalizedText>() : nullptr);
    Reset();
}

void LockedRoomHintTip::SetLocalizationKey(std::string_view key) {
    if (_text) {
        _text->SetLocalizedKey(key);
    }
}

void LockedRoomHintTip::SetFillAmount(float fill) {
    _fill = fill < 0.0f ? 0.0f : (fill > 1.0f ? 1.0f : fill);
    if (BandMask* band = _mask ? _mask->Get<BandMask>() : nullptr) {
        band->SetAngle(90.0f);
        band->SetWidth(kBandWidths * _mask->Size().x);
        // Fill 0.5 puts the band at about 0.167 of its sweep and fill 1 at about 0.333; a fill of
        // 1.2 was already clamped to 1 above.
        band->SetPosition(_fill / kBandSweep);
    }
}

// Does not touch the playing flag: ShowAction sets it afterwards and Kill clears it beforehand.
// The mask's opacity must return to 1 here, because HideAction leaves it at 0 and the next play
// would show no text.
void LockedRoomHintTip::Reset() {
    _seq.Kill();
    _seq = TweenRef();
    SetOpacity(1.0f);
    GetObject().GetOrAdd<OpacityGroup>().SetAlpha(1.0f);
    if (_paintBrush) {
        KillTweens(_paintBrush.Get());
        _paintBrush->SetLocalPosition2D(kBrushRest);
        _paintBrush->SetRotation(kBrushRestRotation);
        _paintBrush->SetLocalScale2D(glm::vec2(1.0f));
        SetAlpha(_paintBrush, 0.0f);
    }
    if (_mask) {
        KillTweens(_mask.Get());
        _mask->SetLocalScale2D(glm::vec2(1.0f));
        SetAlpha(_mask, 1.0f);
    }
    SetFillAmount(0.0f);
}

void LockedRoomHintTip::ShowAction() {
    if (_isPlayingAnimation) {
        return;
    }
    Reset();
    _isPlayingAnimation = true;
    SetActive(true);
    Handle<Object> brush = _paintBrush;
    auto fill = [this](const float& v) { SetFillAmount(v); };
    // The brush appears and reaches the start by 0.1 s, settles to scale 1 by 0.11 s, paints until
    // 0.51 s and coasts out until 0.69 s; the text then stands for 0.8 s, so hiding begins at 1.49
    // s. The brush's move and the fill share start, length and easing, which keeps the mask's edge
    // with the brush.
    _seq = Sequence(this)
               .Insert(0.0f, FadeTo(brush, 1.0f, 0.1f).Ease(Ease::Linear))
               .Insert(0.0f, ScaleTo(brush, 1.5f, 0.05f).Ease(Ease::Linear))
               .Insert(0.0f, MoveTo(brush, kPaintStart, 0.1f).Ease(Ease::InSine))
               .Insert(0.0f, RotateTo(brush, 0.0f, 0.1f).Ease(Ease::InSine))
               .Insert(0.05f, ScaleTo(brush, 1.0f, 0.06f).Ease(Ease::Linear))
               .Insert(0.11f, MoveTo(brush, kPaintEnd, 0.4f).Ease(Ease::InSine))
               .Insert(0.11f, FloatTo(
                                  this, [this] { return _fill; }, fill, 1.0f, 0.4f)
                                  .Ease(Ease::InSine))
               .Insert(0.51f, FadeTo(brush, 0.0f, 0.18f).Ease(Ease::OutSine))
               .Insert(0.51f, MoveTo(brush, kBrushCoastEnd, 0.18f).Ease(Ease::OutSine))
               .InsertCallback(0.69f + 0.8f, [this] {
                   _seq = TweenRef();
                   HideAction();
               });
}

void LockedRoomHintTip::HideAction() {
    // With no mask there is nothing to fade, so the end state is set at once; otherwise the flag
    // would stay set and block later plays.
    if (!_mask) {
        _isPlayingAnimation = false;
        SetActive(false);
        return;
    }
    FadeTo(_mask, 0.0f, kHideSeconds).Ease(Ease::OutSine).Then(this, [this] {
        _isPlayingAnimation = false;
        SetActive(false);
    });
}

void LockedRoomHintTip::Kill() {
    _seq.Kill();
    _seq = TweenRef();
    if (_mask) {
        KillTweens(_mask.Get());
    }
    // Killing the closing fade also skips its end step, which would have cleared the flag, so it
    // is cleared by hand.
    _isPlayingAnimation = false;
    Reset();
}

namespace {
const ComponentRegistrar<LockedRoomHintTip> kLockedRoomHintTip("LockedRoomHintTip");
}  // namespace

}  // namespace lb
