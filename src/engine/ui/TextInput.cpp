/*
 * Edits one line of UTF-8 text and keeps a label, a placeholder and a caret in step with it. Focus
 * starts an edit, Update applies each frame's typing while it lasts, and EndEdit closes it,
 * whether by Enter, lost focus or disabling. Changes to the text go through Show, which refreshes
 * the label before PlaceCaret measures it.
 */
#include "engine/ui/TextInput.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/Keyboard.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"

namespace lb {
namespace {

// UTF-8 bytes of the form 10xxxxxx continue a character begun earlier, so counting the other bytes
// counts code points: a two-byte letter counts once.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

int CodePoints(const std::string& s) {
    int n = 0;
    for (char c : s) {
        n += IsContinuation(c) ? 0 : 1;
    }
    return n;
}

// Keeps at most `limit` code points, never cutting one in half.
std::string Cut(std::string s, int limit) {
    if (limit <= 0) {
        return s;
    }
    int n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // With limit 3 the fourth starting byte finds n == 3 and the text is cut right before it.
        // A limit of zero or less means none.
        if (!IsContinuation(s[i]) && n++ == limit) {
            s.resize(i);
            break;
        }
    }
    return s;
}

}  // namespace

void TextInput::SetText(std::string text) {
    _text = Cut(std::move(text), _limit);
    Show();
}

void TextInput::SetLabel(Handle<Label> label) {
    _label = label;
    Show();
}

void TextInput::SetPlaceholder(Handle<Object> placeholder) {
    _placeholder = placeholder;
    Show();
}

Label* TextInput::Caret() const {
    return _caret.Get();
}

bool TextInput::IsFocused() const {
    // After the focus moves elsewhere, _editing stays true until the next Update, so both are
    // asked.
    return _editing && GetWorld().GetInput().HasFocus(this);
}

void TextInput::Focus() {
    GetWorld().GetInput().SetFocus(this);
    Keyboard::Take(this);
    // Must be set before PlaceCaret, since ShowCaret shows nothing outside an edit.
    _editing = true;
    _blink = 0.0f;
    PlaceCaret();
}

void TextInput::EndEdit() {
    if (!_editing) {
        return;
    }
    // Cleared first, so a nested call returns at once and OnEndEdit is raised once for each edit.
    _editing = false;
    ShowCaret(false);
    Input& input = GetWorld().GetInput();
    // When another field already has the focus, clearing it here would take the keyboard from that
    // field.
    if (input.HasFocus(this)) {
        input.SetFocus(nullptr);
        Keyboard::Release(this);
    }
    OnEndEdit.Raise(_text);
}

void TextInput::OnPointerClick(PointerEvent& event) {
    if (event.interactable) {
        Focus();
    }
}

void TextInput::OnDisable() {
    EndEdit();
}

void TextInput::Update(float deltaSeconds) {
    if (!_editing) {
        return;
    }
    _blink += deltaSeconds;
    // Shown for the first half of each second and hidden for the other: 0.7 is hidden, 1.2 is
    // shown again.
    ShowCaret(std::fmod(_blink, 2.0f * kCaretBlinkSeconds) < kCaretBlinkSeconds);
    Input& input = GetWorld().GetInput();
    if (!input.HasFocus(this)) {
        EndEdit();  // the keyboard went to another field
        return;
    }
    const std::string before = _text;
    if (!input.TypedText().empty() && (_limit <= 0 || CodePoints(_text) < _limit)) {
        // Typed text goes in before the Backspaces of the same frame are applied. With limit 5,
        // "abcd" and "xy" give "abcdx".
        _text = Cut(_text + input.TypedText(), _limit);
    }
    for (int i = input.KeyPresses(Key::Backspace); i > 0 && !_text.empty(); --i) {
        std::size_t end = _text.size() - 1;
        // Steps back to the character's first byte, so that one press removes a whole code point.
        while (end > 0 && IsContinuation(_text[end])) {
            --end;
        }
        _text.resize(end);
    }
    // A listener of OnChanged may destroy this field; the handle is tested before the members are
    // touched again.
    Handle<TextInput> self(this);
    if (_text != before) {
        Show();
        OnChanged.Raise(_text);
    }
    if (self && input.KeyPressed(Key::Enter)) {
        EndEdit();
    }
}

void TextInput::Show() {
    Label* label = _label.Get();
    if (label) {
        label->SetText(_text);
    }
    if (Object* placeholder = _placeholder.Get()) {
        // Switched before PlaceCaret runs, because that asks whether the placeholder is active.
        placeholder->SetActive(_text.empty());
    }
    if (_editing) {
        _blink = 0.0f;  // typing shows the caret at once
        PlaceCaret();
    }
}

// The caret stands just after the text's last character, as the label's anchor lays the text out in its box.
void TextInput::PlaceCaret() {
    Label* label = _label.Get();
    if (!label) {
        return;
    }
    Object& host = label->GetObject();
    // Made at the first edit, as a child of the label's object, and used again afterwards; without
    // a label there is no caret, but editing still works.
    if (!_caret) {
        Object& object = host.AddChild("Caret");
        object.EnsureRect();
        auto& caret = object.Add<Label>();
        caret.SetText("|");
        _caret = Handle<Label>(&caret);
    }
    Label& caret = *_caret;
    const TextStyle& style = label->Style();
    caret.EditStyle([&](TextStyle& s) {
        s = style;
        s.anchor = TextAnchor::MiddleCenter;
        s.bestFit = false;
        s.visibleCharacters = -1;
    });
    const float size = style.size;
    caret.GetObject().SetSizeDelta({size * 0.5f, size * 1.4f});
    // Placed from the middle of the label's box, where a child's anchors sit by default.
    const glm::vec2 box = host.HasRect() ? host.LocalRect().Size() : glm::vec2(0.0f);
    const glm::vec2 text = _text.empty() ? glm::vec2(0.0f) : label->PreferredSize();
    const int column = static_cast<int>(style.anchor) % 3;  // left, centre, right
    const int row = static_cast<int>(style.anchor) / 3;     // upper, middle, lower
    float x = text.x * 0.5f;
    const Object* placeholder = _placeholder.Get();
    const Label* hint = placeholder && placeholder->ActiveSelf() ? placeholder->Get<Label>() : nullptr;
    if (_text.empty() && hint && column == 1) {
        // An empty field with a centred hint would have the caret in the middle of the hint's
        // words.
        x = -hint->PreferredSize().x * 0.5f - size * 0.3f;  // before the centred hint, not across it
    } else if (column == 0) {
        // In a box 200 wide, text 50 wide ends at -100 + 50 = -50 from the middle.
        x = -box.x * 0.5f + text.x;
    } else if (column == 2) {
        x = box.x * 0.5f;
    }
    float y = 0.0f;
    if (row == 0) {
        y = box.y * 0.5f - size * 0.6f;
    } else if (row == 2) {
        y = -box.y * 0.5f + size * 0.6f;
    }
    caret.GetObject().SetAnchoredPosition({x + size * 0.1f, y});
    ShowCaret(true);
}

void TextInput::ShowCaret(bool shown) {
    if (Label* caret = _caret.Get()) {
        caret->GetObject().SetActive(shown && _editing);
    }
}

}  // namespace lb
