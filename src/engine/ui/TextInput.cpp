#include "engine/ui/TextInput.h"

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"

namespace lb {
namespace {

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

bool TextInput::IsFocused() const {
    return _editing && GetWorld().GetInput().HasFocus(this);
}

void TextInput::Focus() {
    GetWorld().GetInput().SetFocus(this);
    _editing = true;
}

void TextInput::EndEdit() {
    if (!_editing) {
        return;
    }
    _editing = false;
    Input& input = GetWorld().GetInput();
    if (input.HasFocus(this)) {
        input.SetFocus(nullptr);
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

void TextInput::Update(float) {
    if (!_editing) {
        return;
    }
    Input& input = GetWorld().GetInput();
    if (!input.HasFocus(this)) {
        EndEdit();  // the keyboard went to another field
        return;
    }
    const std::string before = _text;
    if (!input.TypedText().empty() && (_limit <= 0 || CodePoints(_text) < _limit)) {
        _text = Cut(_text + input.TypedText(), _limit);
    }
    for (int i = input.KeyPresses(Key::Backspace); i > 0 && !_text.empty(); --i) {
        std::size_t end = _text.size() - 1;
        while (end > 0 && IsContinuation(_text[end])) {
            --end;
        }
        _text.resize(end);
    }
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
        placeholder->SetActive(_text.empty());
    }
}

}  // namespace lb
