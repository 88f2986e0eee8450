/*
 * Shows the chosen option in a caption and opens a list of rows to choose from. A tap toggles the
 * list; Open builds one row per option, and a row's click goes to Pick, which closes the list and
 * sets the value. SetValue raises OnValueChanged only on a real change, SetValueSilently never
 * does.
 */
#include "engine/ui/DropDown.h"

#include <algorithm>

#include "engine/scene/Graphic.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLoader.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/SpriteImage.h"

namespace lb {

void DropDown::SetOptions(std::vector<std::string> options) {
    _options = std::move(options);
    // Keeps the choice in range without raising the event: 5 with three new options becomes 2, and
    // an empty list gives 0.
    _value = std::clamp(_value, 0, std::max(0, static_cast<int>(_options.size()) - 1));
    // Open rows would still show the old options.
    Close();
    Show();
}

void DropDown::SetValue(int value) {
    const int old = _value;
    SetValueSilently(value);
    if (_value != old) {
        OnValueChanged.Raise(_value);
    }
}

void DropDown::SetValueSilently(int value) {
    if (_options.empty()) {
        _value = 0;
        return;
    }
    _value = std::clamp(value, 0, static_cast<int>(_options.size()) - 1);
    Show();
}

void DropDown::SetCaption(Handle<Label> caption) {
    _caption = caption;
    Show();
}

void DropDown::Show() {
    // With no options the test fails, so the caption keeps its text.
    if (Label* caption = _caption.Get(); caption && _value < static_cast<int>(_options.size())) {
        caption->SetText(_options[_value]);
    }
}

void DropDown::OnPointerClick(PointerEvent& event) {
    if (!event.interactable) {
        return;
    }
    if (IsOpen()) {
        Close();
    } else {
        Open();
    }
}

void DropDown::Open() {
    if (IsOpen() || _options.empty()) {
        return;
    }
    Object& self = GetObject();
    Object& list = self.AddChild("List");
    list.EnsureRect();
    // Anchored to the control's bottom edge with the pivot at the list's top, it hangs below at
    // the control's width.
    list.SetAnchors({0, 0}, {1, 0});
    list.SetPivot({0.5f, 1});
    list.SetSizeDelta({0, _rowHeight * static_cast<float>(_options.size())});
    list.SetAnchoredPosition({0, 0});
    list.Add<SortGroup>().SetOrder(1);  // above what follows the control
    auto& layout = list.Add<VerticalLayout>();
    layout.SetControlsCrossSize(true);
    for (std::size_t i = 0; i < _options.size(); ++i) {
        Object* row = nullptr;
        if (_rowMaker) {
            row = &_rowMaker(list, static_cast<int>(i));
        } else if (_row.IsSet() && TemplateLoader::HasInstance()) {
            row = TemplateLoader::Instance().Instantiate(_row, list);
        }
        // Also reached when the template gives no row.
        if (!row) {
            row = &list.AddChild("Option");
            row->EnsureRect();
            row->Add<SpriteImage>();
            row->Add<Label>();
        }
        row->SetSizeDelta({0, _rowHeight});
        if (Label* label = row->GetInChildren<Label>(true)) {
            label->SetText(_options[i]);
        }
        Clickable* click = row->Get<Clickable>();
        if (!click) {
            click = &row->Add<Clickable>();
        }
        const int index = static_cast<int>(i);
        click->OnClick.Add(this, [this, index] { Pick(index); });
    }
    layout.Rebuild();
    _list = &list;
}

void DropDown::Close() {
    if (Object* list = _list.Get()) {
        list->Destroy();
    }
    _list.Reset();
}

void DropDown::Pick(int index) {
    // Closed first, so listeners to the new value find the list shut.
    Close();
    SetValue(index);
}

}  // namespace lb
