#pragma once
// A choice among texts: a tap opens a list of the options under the control, a tap on one picks it and
// closes the list. The list is built from a row template (a Label and a Clickable in it), by a row maker given
// in code, or of plain rows.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/Pointer.h"
#include "engine/template/Operation.h"

namespace lb {

class Label;

class DropDown : public PointerHandler {
  public:
    Event<int> OnValueChanged;

    void SetOptions(std::vector<std::string> options);
    const std::vector<std::string>& Options() const { return _options; }
    int Value() const { return _value; }
    void SetValue(int value);
    void SetValueSilently(int value);
    void SetCaption(Handle<Label> caption);
    void SetRowTemplate(TemplateRef row) { _row = std::move(row); }
    // Makes the row of an option under the list (its Label gets the option's text, its Clickable picks it).
    using RowMaker = std::function<Object&(Object& list, int index)>;
    void SetRowMaker(RowMaker maker) { _rowMaker = std::move(maker); }
    void SetRowHeight(float height) { _rowHeight = height; }
    bool IsOpen() const { return static_cast<bool>(_list); }
    void Open();
    void Close();

    void OnPointerClick(PointerEvent& event) override;
    void OnDisable() override { Close(); }

  private:
    void Pick(int index);
    void Show();

    std::vector<std::string> _options;
    int _value = 0;
    Handle<Label> _caption;
    TemplateRef _row;
    RowMaker _rowMaker;
    float _rowHeight = 80.0f;
    Handle<Object> _list;
};

}  // namespace lb
