/*
 * Runs the three tutorial widgets: a text box that types its words and can stand as a wide bubble
 * or a narrow column, a hand that loops a gesture, and an arrow that swings about a point. Each
 * keeps a reference to its running tween, and a new text, gesture or swing kills the old one
 * first, since both would write the same values. The hand and arrow loop until they are hidden or
 * stopped. The text box remembers its template layout in Init(), which has to run before either
 * layout change.
 */
#include "puzzle/level/guide/GuideWidgets.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/OpacityGroup.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/text/TextShaper.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "framework/localization/VTLanguage.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/text/CommonUtil.h"
#include "puzzle/level/hud/LevelUi.h"

namespace lb {
namespace {

// Gives null both when the template does not build and when its root lacks the component. An empty
// name keeps the template's own.
template <class T>
T* BuildWidget(const char* address, Object* parent, std::string_view name) {
    Object* built = level_ui::Build(address, parent);
    T* widget = built ? built->Get<T>() : nullptr;
    if (widget && !name.empty()) {
        built->SetName(std::string(name));
    }
    return widget;
}

}  // namespace

// Text box.

GuideContent* GuideContent::Build(const char* address, Object* parent) {
    auto* content = BuildWidget<GuideContent>(address, parent, {});
    if (content) {
        content->Init();
    }
    return content;
}

// The language is read when the box is built, so a box that already stands keeps its template if
// the language changes.
GuideContent* GuideContent::Create(Object* parent) {
    const bool arabic = VTLanguageManager::CurrentGameLanguage() == VTLanguageType::Arabic;
    return Build(arabic ? kArabicAddress : kAddress, parent);
}

GuideContent* GuideContent::CreateOneShot(Object* parent) {
    const bool arabic = VTLanguageManager::CurrentGameLanguage() == VTLanguageType::Arabic;
    return Build(arabic ? kOneShotArabicAddress : kOneShotAddress, parent);
}

const char* GuideContent::RoleSprite(GuideRole role) {
    switch (role) {
        case GuideRole::Common:
            return "Guide-Role";
        case GuideRole::OneShot:
            return "Guide-OneShotRole";
        case GuideRole::Merge:
            return "Guide-MergeRole";
        default:
            // Null tells UpdateGuideRole() to leave the picture as it is.
            return nullptr;
    }
}

void GuideContent::Init() {
    Object& root = GetObject();
    if (Object* text = root.Find("ContentText")) {
        _contentText = Handle<VTText>(text->Get<VTText>());
    }
    if (Object* role = root.Find("GuideRole")) {
        _guideRole = Handle<VTImage>(role->Get<VTImage>());
    }
    if (_contentText) {
        _contentText->SetTextString("");
    }
    // The layout StandAsBubble() returns to. It is read from the live objects, so Init() must run
    // while the box still has its template shape; run on a column, it would record the column as
    // the bubble.
    _bubble.size = root.SizeDelta();
    if (_contentText) {
        const Object& text = _contentText->GetObject();
        _bubble.textMin = text.OffsetMin();
        _bubble.textMax = text.OffsetMax();
        _bubble.textSize = _contentText->Text().Style().bestFitMax;
    }
    if (_guideRole) {
        // One corner is enough for a picture anchored to a point; StandAsBubble() writes it back
        // as both the minimum and the maximum.
        _bubble.roleAnchor = _guideRole->GetObject().AnchorMin();
        _bubble.rolePosition = _guideRole->GetObject().AnchoredPosition();
    }
    _column = false;
}

// The height is measured from the text now in the label, so set the text first and call this again
// when it changes. Repeated calls do not drift: sizes are worked out from the constants, the width
// and the remembered bubble, not from the previous column.
void GuideContent::StandAsColumn(float width) {
    if (!_contentText) {
        return;
    }
    _column = true;
    Object& root = GetObject();
    Object& text = _contentText->GetObject();
    Label& label = _contentText->Text();
    // The speaker steps up onto the top corner: the words take the bubble's width, under the picture's foot.
    const float side = kColumnSide;
    const float top = kColumnPadding + kColumnRoleOverlap;
    text.SetOffsetMin({side, kColumnPadding});
    text.SetOffsetMax({-side, -top});
    // The type size grows with the column's width but stays within the two limits.
    const float size = std::clamp(width * kColumnTextPerWidth, kColumnTextMin, kColumnTextMax);
    label.EditStyle([size](TextStyle& style) { style.bestFitMax = size; });
    // Measured at the size it shows: wrapped at the column's width, as tall as its lines.
    TextStyle style = label.Style();
    style.size = size;
    // A height of 0 leaves the lines free to run down, and the width is what remains between the
    // two side margins.
    style.box = {width - 2.0f * side, 0.0f};
    const float lines = TextShaper::HasInstance() ? TextShaper::Instance().Measure(label.Text(), style).y : 0.0f;
    root.SetSizeDelta({width, std::max(_bubble.size.y, lines + kColumnPadding + top + kColumnPadding / 2.0f)});
    if (_guideRole) {
        Object& role = _guideRole->GetObject();
        const float x = _bubble.roleAnchor.x;
        const glm::vec2 size = role.SizeDelta();
        // Points from the anchored side towards the middle, so the same sum serves a speaker on
        // the left or the right. An anchor at exactly 0.5 is treated as the right.
        const float inward = x < 0.5f ? 1.0f : -1.0f;
        role.SetAnchors({x, 1.0f}, {x, 1.0f});
        // For a picture of 200 by 240, an inset of 30 and an overlap of 40, a left anchor gives
        // (70, 80) and a right anchor (-70, 80). If its pivot is central, its foot is 80 - 120 =
        // -40, that is 40 below the box's top edge.
        role.SetAnchoredPosition({inward * (size.x / 2.0f - kColumnRoleInset), size.y / 2.0f - kColumnRoleOverlap});
    }
}

void GuideContent::StandAsBubble() {
    // A box that was never made a column is left untouched, so this may be called before each
    // step.
    if (!_column) {
        return;
    }
    _column = false;
    GetObject().SetSizeDelta(_bubble.size);
    if (_contentText) {
        Object& text = _contentText->GetObject();
        text.SetOffsetMin(_bubble.textMin);
        text.SetOffsetMax(_bubble.textMax);
        const float size = _bubble.textSize;
        _contentText->Text().EditStyle([size](TextStyle& style) { style.bestFitMax = size; });
    }
    if (_guideRole) {
        Object& role = _guideRole->GetObject();
        role.SetAnchors(_bubble.roleAnchor, _bubble.roleAnchor);
        role.SetAnchoredPosition(_bubble.rolePosition);
    }
}

void GuideContent::UpdateGuideRole(GuideRole role) {
    const char* sprite = RoleSprite(role);
    if (_guideRole && sprite) {
        _guideRole->SetAtlasName(sprite);
    }
}

void GuideContent::UpdateContent(std::string_view contentKey, bool animated, LocalizedFileTag tag) {
    // An empty key or no file leaves the old words standing; it does not clear the box.
    if (tag == LocalizedFileTag::None || contentKey.empty()) {
        return;
    }
    UpdateContentText(contentKey, VTLocalizedText::GetLocalizedString(contentKey, tag), animated, tag);
}

// Takes text that is already localized; the key and tag are just remembered beside it. They are
// stored even when the template has no text node.
void GuideContent::UpdateContentText(std::string_view contentKey, std::string text, bool animated,
                                     LocalizedFileTag tag) {
    // A typing still running would go on writing the old text over the new one.
    _textPrintAction.Kill();
    _textPrintAction = TweenRef();
    _contentKey = std::string(contentKey);
    _currentTag = tag;
    _content = std::move(text);
    // Changes _content in place, so the label and the letter count below both work on the
    // highlighted text.
    CommonUtil::TextStringHighLight(_content, kHighLightColor);
    if (!_contentText) {
        return;
    }
    _contentText->SetTextString(_content);
    if (!animated) {
        // -1 lifts the limit and shows the whole text.
        SetVisibleCharacters(-1);
        return;
    }
    // Letters, not bytes: a text in a script of several bytes a letter would finish long before its time.
    const int total = CommonUtil::PlainLength(_content);
    _printed = 0.0f;
    SetVisibleCharacters(0);
    // The typing time is fixed, so longer texts type faster. For 40 letters the value runs evenly
    // from 0 to 40: a quarter of the way it is 10 and ten letters show, and at 10.9 it is still
    // ten, as the value is rounded down.
    _textPrintAction = FloatTo(
                           this, [this] { return _printed; },
                           [this, total](const float& v) {
                               _printed = v;
                               SetVisibleCharacters(std::min(total, static_cast<int>(std::floor(v))));
                           },
                           static_cast<float>(total), kPrintSeconds)
                           .Ease(Ease::Linear)
                           .Then(this, [this] {
                               _textPrintAction = TweenRef();
                               SetVisibleCharacters(-1);
                           });
}

// Finishes the typing at once by doing what the tween's own last step does: the reference is
// emptied and the letter limit lifted.
void GuideContent::StopTextPrinting() {
    if (!TextPrinting()) {
        return;
    }
    _textPrintAction.Kill();
    _textPrintAction = TweenRef();
    SetVisibleCharacters(-1);
}

void GuideContent::SetVisibleCharacters(int count) {
    if (_contentText) {
        _contentText->Text().EditStyle([count](TextStyle& s) { s.visibleCharacters = count; });
    }
}

void GuideContent::ShowAction(bool animated) {
    // Stops an opposite fade still running on the box, which would fight over the opacity.
    KillTweens(&GetObject());
    OpacityGroup& group = GetOpacityGroup();
    if (!animated) {
        group.SetAlpha(1.0f);
        return;
    }
    group.SetAlpha(0.0f);
    FadeTo(Handle<Object>(&GetObject()), 1.0f, kFadeSeconds).Ease(Ease::InSine);
}

// An animated hide begins at full opacity, so a box already hidden would flash. The box stays
// active with zero opacity.
void GuideContent::HiddenAction(bool animated) {
    KillTweens(&GetObject());
    OpacityGroup& group = GetOpacityGroup();
    if (!animated) {
        group.SetAlpha(0.0f);
        return;
    }
    group.SetAlpha(1.0f);
    FadeTo(Handle<Object>(&GetObject()), 0.0f, kFadeSeconds).Ease(Ease::OutSine);
}

void GuideContent::OnDestroy() {
    VTNode::OnDestroy();
    // The typing callbacks write to this object's members, so they must not outlive it.
    _textPrintAction.Kill();
    _textPrintAction = TweenRef();
}

// Hand.

GuideHand* GuideHand::Create(Object* parent) {
    return BuildWidget<GuideHand>(kAddress, parent, "GuideHand");
}

// The common start of the three gestures: off the target by kOffset, slightly enlarged and
// invisible. The old loop is killed before the hand is placed, or it would move it away again.
void GuideHand::Begin(glm::vec2 target) {
    SetActive(true);
    _handSequence.Kill();
    Object& hand = GetObject();
    hand.SetLocalPosition2D(target + kOffset);
    hand.SetLocalScale2D(glm::vec2(1.05f));
    GetOpacityGroup().SetAlpha(0.0f);
}

// One round lasts 0.36 + 0.6 + 0.46 + 0.5 = 1.92 s: the hand lands on `from`, slides to `to`,
// lifts off fading, and rests.
void GuideHand::ShowHandMove(glm::vec2 from, glm::vec2 to) {
    Begin(from);
    Handle<Object> h(&GetObject());
    _handSequence = Sequence(this)
                        .Append(ScaleTo(h, 1.0f, 0.36f).Ease(Ease::OutSine))
                        .Join(FadeTo(h, 1.0f, 0.36f).Ease(Ease::OutSine))
                        .Join(MoveTo(h, from, 0.36f).Ease(Ease::OutSine))
                        .Append(MoveTo(h, to, 0.6f).Ease(Ease::Linear))
                        .Append(FadeTo(h, 0.0f, 0.46f).Ease(Ease::OutSine))
                        .Join(ScaleTo(h, 1.05f, 0.46f).Ease(Ease::OutSine))
                        .Join(MoveTo(h, to + kOffset * 0.6f, 0.46f).Ease(Ease::OutSine))
                        .AppendInterval(0.5f)
                        .Then([h, from] {
                            if (h) {
                                // The hand ended near `to`; while it is still invisible it goes
                                // back to where Begin() put it, so the next round lands on `from`
                                // from the same side.
                                h->SetLocalPosition2D(from + kOffset);
                            }
                        })
                        .Loops(-1);
}

void GuideHand::ShowHandClick(glm::vec2 p) {
    Begin(p);
    Handle<Object> h(&GetObject());
    // One round lasts 0.4 + 0.4 + 0.8 = 1.6 s. It ends with the offset, scale and opacity Begin()
    // set, so unlike the move it needs no step to put the hand back.
    _handSequence = Sequence(this)
                        .Append(ScaleTo(h, 1.0f, 0.4f).Ease(Ease::OutSine))
                        .Join(FadeTo(h, 1.0f, 0.4f).Ease(Ease::OutSine))
                        .Join(MoveTo(h, p, 0.4f).Ease(Ease::OutSine))
                        .Append(FadeTo(h, 0.0f, 0.4f).Ease(Ease::OutSine))
                        .Join(ScaleTo(h, 1.05f, 0.4f).Ease(Ease::OutSine))
                        .Join(MoveTo(h, p + kOffset, 0.4f).Ease(Ease::OutSine))
                        .AppendInterval(0.8f)
                        .Loops(-1);
}

void GuideHand::ShowHandDoubleClick(glm::vec2 p) {
    Begin(p);
    Handle<Object> h(&GetObject());
    // Between the two presses the hand lifts just half the offset and stays visible, which reads
    // as one double tap. A round is 0.3 + 0.16 + 0.16 + 0.3 + 0.56 = 1.48 s and also ends in the
    // state Begin() set.
    _handSequence = Sequence(this)
                        .Append(ScaleTo(h, 1.0f, 0.3f).Ease(Ease::OutSine))
                        .Join(FadeTo(h, 1.0f, 0.3f).Ease(Ease::OutSine))
                        .Join(MoveTo(h, p, 0.3f).Ease(Ease::OutSine))
                        .Append(ScaleTo(h, 1.03f, 0.16f).Ease(Ease::OutSine))
                        .Join(MoveTo(h, p + kOffset * 0.5f, 0.16f).Ease(Ease::OutSine))
                        .Append(ScaleTo(h, 1.0f, 0.16f).Ease(Ease::OutSine))
                        .Join(MoveTo(h, p, 0.16f).Ease(Ease::OutSine))
                        .Append(FadeTo(h, 0.0f, 0.3f).Ease(Ease::OutSine))
                        .Join(ScaleTo(h, 1.05f, 0.3f).Ease(Ease::OutSine))
                        .Join(MoveTo(h, p + kOffset, 0.3f).Ease(Ease::OutSine))
                        .AppendInterval(0.56f)
                        .Loops(-1);
}

void GuideHand::HiddenHand() {
    _handSequence.Kill();
    _handSequence = TweenRef();
    SetActive(false);
}

void GuideHand::OnDestroy() {
    VTImage::OnDestroy();
    _handSequence.Kill();
}

// Arrow.

GuideArrow* GuideArrow::Create(Object* parent) {
    return BuildWidget<GuideArrow>(kAddress, parent, "GuideArrow");
}

void GuideArrow::ShowAction(glm::vec2 targetPos, float rotation) {
    SetActive(true);
    _arrowSequence.Kill();
    // Turns the arrow's rotation into the direction of its swing. Rotation 0 gives 90 degrees and
    // a swing along y; rotation 90 gives 0 degrees and a swing along x.
    const float theta = (90.0f - rotation) * 3.14159265f / 180.0f;
    const glm::vec2 d = _amplitude * glm::vec2(std::cos(theta), std::sin(theta));
    Object& arrow = GetObject();
    arrow.SetLocalPosition2D(targetPos - d);
    arrow.SetRotation(rotation);
    Handle<Object> h(&arrow);
    // Swings evenly about the target: with an amplitude of 10, rotation 0 and a target of (100,
    // 200) it runs between (100, 190) and (100, 210). Each round ends where it began, so the loop
    // does not jump. The offset is worked out once, so a new amplitude counts from the next
    // ShowAction().
    _arrowSequence = Sequence(this)
                         .Append(MoveTo(h, targetPos + d, _time).Ease(Ease::InOutSine))
                         .Append(MoveTo(h, targetPos - d, _time).Ease(Ease::InOutSine))
                         .Loops(-1);
}

void GuideArrow::HiddenAction() {
    _arrowSequence.Kill();
    _arrowSequence = TweenRef();
    SetActive(false);
}

// Also stops the swing, but unlike HiddenAction() leaves the arrow visible where it stood.
void GuideArrow::StopAllActions() {
    VTNode::StopAllActions();
    _arrowSequence.Kill();
}

namespace {

const ComponentRegistrar<GuideContent> kGuideContent("GuideContent");
const ComponentRegistrar<GuideHand> kGuideHand("GuideHand");
const ComponentRegistrar<GuideArrow> kGuideArrow("GuideArrow", [](ComponentFields<GuideArrow>& f) {
    // The swing's reach and the time of one way come from the template through these setters.
    f.Field("amplitude", &GuideArrow::SetAmplitude).Field("time", &GuideArrow::SetTime);
});

}  // namespace
}  // namespace lb
