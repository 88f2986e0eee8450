#pragma once
// A one-line text field: a tap gives it the keyboard; typed text goes in up to a limit of characters,
// Backspace takes the last one out, Enter (or the keyboard going elsewhere) ends the edit. While it has the
// keyboard a caret blinks at the end of its text, in the text's own size and colour.

#include <string>

#include "engine/core/Event.h"
#include "engine/input/Pointer.h"

namespace lb {

class Label;

class TextInput : public PointerHandler {
  public:
    Event<const std::string&> OnChanged;
    Event<const std::string&> OnEndEdit;

    const std::string& Text() const { return _text; }
    void SetText(std::string text);                        // silent; cut to the limit
    void SetCharacterLimit(int limit) { _limit = limit; }  // 0: none
    void SetLabel(Handle<Label> label);
    void SetPlaceholder(Handle<Object> placeholder);
    bool IsFocused() const;
    // The blinking caret beside the text while editing; none before the first edit.
    Label* Caret() const;
    static constexpr float kCaretBlinkSeconds = 0.5f;
    void Focus();
    void EndEdit();

    void OnPointerClick(PointerEvent& event) override;
    void Update(float) override;
    void OnDisable() override;

  private:
    void Show();
    void PlaceCaret();
    void ShowCaret(bool shown);

    std::string _text;
    int _limit = 0;
    bool _editing = false;
    Handle<Label> _label;
    Handle<Object> _placeholder;
    Handle<Label> _caret;
    float _blink = 0.0f;
};

}  // namespace lb
