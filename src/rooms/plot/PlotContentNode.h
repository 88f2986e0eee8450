#pragma once
// The dialogue box of a plot: the speaker's name tag, a speech arrow pointing at the speaker, and the line,
// typed out at 60 characters a second. The line and the name follow the language: its face and sizes, and in
// Arabic the line reads from the right edge of the box, shown whole at once.
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "framework/localization/LocalizedConstant.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/ui/VTImage.h"
#include "rooms/model/PlotCfg.h"

namespace lb {

class PlotContentNode : public VTNode {
  public:
    static constexpr float kCharactersPerSecond = 60.0f;
    static constexpr float kShowSeconds = 0.35f;
    static constexpr float kDismissSeconds = 0.3f;
    static constexpr float kEdgeInset = 30.0f;

    void Init(float fitScale);
    void Reload(int roleID, RoleDirection direction, int roleIndex);
    void UpdateNamePosition(RoleDirection direction, int roleIndex);
    void UpdateArrowPosition(RoleDirection direction, int roleIndex);
    void ShowContent(std::string text, float delay, bool animated);
    void UpdateText(std::string text);
    void StopTextPrint();
    void ClearText();
    void DismissContent();
    void StopAllActions() override;
    void HideNameTag() {}

    bool TextPrinting() const { return _textPrinting; }
    bool TextShowing() const { return _textShowing; }
    const std::string& Text() const { return _text; }
    // The characters shown so far; -1 when the whole line shows.
    int VisibleCharacters() const;
    VTLocalizedText* ContentText() const { return _contentText.Get(); }
    VTLocalizedText* NameText() const { return _nameText.Get(); }
    VTImage* Arrow() const { return _arrow.Get(); }
    VTImage* NameTag() const { return _nameTag.Get(); }
    void SetNameFile(std::string file) { _nameFile = std::move(file); }

  private:
    void Bind();
    void SetVisibleCharacters(int count);
    static void PlaceOnSide(VTNode& node, RoleDirection direction, float x);

    std::string _text;
    std::string _nameFile = LocalizedConstant::RoleTextFile;
    float _fitScale = 1.0f;
    bool _textPrinting = false;
    bool _textShowing = false;
    float _printed = 0.0f;
    TweenRef _printTween;
    TweenRef _showSequence;
    Handle<VTLocalizedText> _contentText;
    Handle<VTImage> _nameTag;
    Handle<VTLocalizedText> _nameText;
    Handle<VTImage> _arrow;
};

}  // namespace lb
