/*
 * Drives the plot's dialogue box: placing it beside the speaker, unfolding it and typing the line
 * out. Init sets scale and width, Reload moves the box, name and arrow to the speaker's side, and
 * ShowContent waits, shows the box and then hands the line to UpdateText, which starts the typing
 * tween. Two flags tell the owner how to treat a click: text showing covers the wait and the
 * unfolding, and text printing covers the typing, which StopTextPrint can cut short.
 */
#include "rooms/plot/PlotContentNode.h"

#include <cmath>

#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "framework/localization/VTLanguage.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/text/CommonUtil.h"
#include "framework/ui/VTDeviceUtil.h"
#include "rooms/plot/PlotScreen.h"

namespace lb {
namespace {

// The line's length as the typewriter counts it: UTF-16 units, tags included.
int Utf16Length(std::string_view text) {
    int units = 0;
    for (unsigned char c : text) {
        // Bytes of the form 10xxxxxx continue a character and are skipped. A lead byte from 0xF0
        // up starts a four-byte character, which takes two UTF-16 units: an accented e (C3 A9)
        // followed by an emoji (F0 9F 98 80) gives 1 + 2 = 3.
        if ((c & 0xC0u) != 0x80u) {
            units += (c >= 0xF0u) ? 2 : 1;
        }
    }
    return units;
}

}  // namespace

void PlotContentNode::Bind() {
    Object& object = GetObject();
    if (!_contentText) {
        if (Object* o = object.Find("Text")) {
            _contentText = &o->GetOrAdd<VTLocalizedText>();
        }
    }
    if (!_nameTag) {
        if (Object* o = object.Find("Name")) {
            _nameTag = &o->GetOrAdd<VTImage>();
        }
    }
    if (!_nameText) {
        if (Object* o = object.Find("Name/Text")) {
            _nameText = &o->GetOrAdd<VTLocalizedText>();
        }
    }
    if (!_arrow) {
        if (Object* o = object.Find("Arrow")) {
            _arrow = &o->GetOrAdd<VTImage>();
        }
    }
}

void PlotContentNode::Init(float fitScale) {
    Bind();
    _fitScale = fitScale;
    SetScale(fitScale);
    // The 60 is kEdgeInset on both sides, the same inset that Reload leaves between box and edge.
    const float width = PlotScreen::IsNarrow() ? VTDeviceUtil::DesignWinWidth - 60.0f
                                               : PlotScreen::FitWidth() - 60.0f - 2.0f * PlotScreen::SafeEdge();
    SetWidth(width);
}

// The offset is measured inwards from the speaker's edge: 240 becomes +240 from the left or -240
// from the right. Any other direction keeps the current anchors.
void PlotContentNode::PlaceOnSide(VTNode& node, RoleDirection direction, float x) {
    if (direction == RoleDirection::Left) {
        node.SetAnchorMin({0.0f, 0.5f});
        node.SetAnchorMax({0.0f, 0.5f});
        node.SetAnchoredPositionX(x);
    } else if (direction == RoleDirection::Right) {
        node.SetAnchorMin({1.0f, 0.5f});
        node.SetAnchorMax({1.0f, 0.5f});
        node.SetAnchoredPositionX(-x);
    } else {
        node.SetAnchoredPositionX(x);
    }
}

void PlotContentNode::UpdateNamePosition(RoleDirection direction, int roleIndex) {
    if (_nameTag) {
        PlaceOnSide(*_nameTag, direction, roleIndex == 1 ? 240.0f : roleIndex == 2 ? 490.0f : 0.0f);
    }
}

void PlotContentNode::UpdateArrowPosition(RoleDirection direction, int roleIndex) {
    if (_arrow) {
        // The arrow sits 200 units further in than the name tag for both places: 440 against 240,
        // 690 against 490.
        PlaceOnSide(*_arrow, direction, roleIndex == 1 ? 440.0f : roleIndex == 2 ? 690.0f : 0.0f);
        // The enum's number is used as the horizontal scale, so changing the values of
        // RoleDirection changes how the arrow is drawn.
        _arrow->SetScaleX(static_cast<float>(static_cast<int>(direction)));
    }
}

void PlotContentNode::Reload(int roleID, RoleDirection direction, int roleIndex) {
    Bind();
    if (_nameText) {
        _nameText->SetText(VTLocalizedText::GetLocalizedString("Role_" + std::to_string(roleID), _nameFile));
    }
    UpdateNamePosition(direction, roleIndex);
    UpdateArrowPosition(direction, roleIndex);
    const float edge = PlotScreen::SafeEdge() + kEdgeInset;
    if (direction == RoleDirection::Left) {
        // The pivot goes to the speaker's edge too, so the box unfolds from that side when
        // ShowContent grows its x scale from 0.
        SetPivotX(0.0f);
        SetAnchorMin({0.0f, AnchorMin().y});
        SetAnchorMax({0.0f, AnchorMax().y});
        SetAnchoredPositionX(edge);
    } else {
        SetPivotX(1.0f);
        SetAnchorMin({1.0f, AnchorMin().y});
        SetAnchorMax({1.0f, AnchorMax().y});
        SetAnchoredPositionX(-edge);
    }
}

void PlotContentNode::ShowContent(std::string text, float delay, bool animated) {
    // The old line goes first, or it would stay readable in the box during the delay.
    ClearText();
    _showSequence.Kill();
    // The showing flag falls before UpdateText raises the printing flag, so from here on a click
    // completes the line instead of being ignored.
    auto finish = [this, text = std::move(text)] {
        _showSequence = TweenRef();
        _textShowing = false;
        UpdateText(text);
    };
    if (animated) {
        SetOpacity(0.0f);
        SetScaleX(0.0f);
        _showSequence =
            Sequence(this)
                .AppendInterval(delay)
                .Then([this] { SetActive(true); })
                .Append(FadeTo(&GetObject(), 1.0f, kShowSeconds).Ease(Ease::InOutSine))
                .Join(ScaleTo(&GetObject(), glm::vec2(_fitScale, ScaleY()), kShowSeconds).Ease(Ease::OutSine))
                .Then(std::move(finish));
    } else {
        _showSequence = Sequence(this).AppendInterval(delay).Then([this, finish = std::move(finish)] {
            SetActive(true);
            // Set outright, because DismissContent may have left the box transparent and with no
            // width.
            SetOpacity(1.0f);
            SetScaleX(_fitScale);
            finish();
        });
    }
    _textShowing = true;
}

void PlotContentNode::UpdateText(std::string text) {
    CommonUtil::FilterEmoji(text);
    _text = std::move(text);
    if (_text.empty() || !_contentText) {
        return;
    }
    // Spaces as the language breaks lines; a left-aligned line is right-aligned in Arabic.
    _contentText->SetText(_text);
    if (VTLanguageManager::CurrentGameLanguage() == VTLanguageType::Arabic) {
        SetVisibleCharacters(-1);
        return;
    }
    // The target counts plain characters but the duration counts the raw text: 120 units with 90
    // visible characters take 2 s, so 45 characters appear each second.
    const int total = CommonUtil::PlainLength(_text);
    _printed = 0.0f;
    SetVisibleCharacters(0);
    _textPrinting = true;
    _printTween.Kill();
    _printTween = FloatTo(
                      this, [this] { return _printed; },
                      [this, total](const float& v) {
                          _printed = v;
                          SetVisibleCharacters(std::min(total, static_cast<int>(std::floor(v))));
                      },
                      static_cast<float>(total), static_cast<float>(Utf16Length(_text)) / kCharactersPerSecond)
                      .Ease(Ease::Linear)
                      .Then(this, [this] {
                          _printTween = TweenRef();
                          _textPrinting = false;
                          SetVisibleCharacters(-1);
                      });
}

void PlotContentNode::StopTextPrint() {
    if (_textPrinting && _printTween.IsActive()) {
        _textPrinting = false;
        _printTween.Kill();
        _printTween = TweenRef();
        SetVisibleCharacters(-1);
    }
}

void PlotContentNode::ClearText() {
    if (_contentText) {
        _contentText->SetTextString("");
    }
}

void PlotContentNode::DismissContent() {
    // The object stays active, merely transparent and with no width; ShowContent brings both back.
    FadeTo(&GetObject(), 0.0f, kDismissSeconds).Ease(Ease::OutSine);
    ScaleTo(&GetObject(), glm::vec2(0.0f, ScaleY()), kDismissSeconds).Ease(Ease::OutSine);
}

void PlotContentNode::StopAllActions() {
    VTNode::StopAllActions();
    _showSequence.Kill();
    _printTween.Kill();
    _showSequence = TweenRef();
    _printTween = TweenRef();
}

int PlotContentNode::VisibleCharacters() const {
    return _contentText ? _contentText->Text().Style().visibleCharacters : -1;
}

void PlotContentNode::SetVisibleCharacters(int count) {
    if (_contentText) {
        _contentText->Text().EditStyle([count](TextStyle& s) { s.visibleCharacters = count; });
    }
}

namespace {

const ComponentRegistrar<PlotContentNode> kPlotContentNode("PlotContentNode", [](ComponentFields<PlotContentNode>& f) {
    f.Field("nameFile", &PlotContentNode::SetNameFile);
});

}  // namespace
}  // namespace lb
