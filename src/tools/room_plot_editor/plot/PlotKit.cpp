/*
 * Builds the plot tools' toggles and lays out a scene's top bar from left to right. The bar keeps
 * a running x position: a button or caption is placed at it and then moves it on, so the order of
 * calls is the order on screen. A toggle's caption sits in a child named "Text", and LabelOf finds
 * it again by that name.
 */
#include "tools/room_plot_editor/plot/PlotKit.h"

#include "engine/scene/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "tools/kit/ToolsUi.h"

namespace lb::PlotEditor {

Object& MakePlateToggle(Object& parent, std::string_view name, std::string caption, glm::vec2 anchor,
                        glm::vec2 position, glm::vec2 size, float textSize) {
    using namespace tools;
    Object& object = Place(parent, name, anchor, position, size);
    object.SetPivot(anchor);
    PaintPanel(object, colour::kBar, kButtonSprite);
    Object& mark = Fill(object, "Mark");
    PaintPanel(mark, colour::kChosen, kButtonSprite);
    Object& text = Fill(object, "Text", 4.0f);
    AddText(text, std::move(caption), textSize, TextAnchor::MiddleCenter, colour::kText, true);
    object.Add<Toggle>().SetMark(Handle<Object>(&mark));
    return object;
}

PlotTopBar::PlotTopBar(Object& root) {
    using namespace tools;
    _bar = &Place(root, "TopUI", {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, kHeight});
    // Both anchors lie on the top edge and stretch the bar over the root's width, so a size of 0
    // in x adds nothing.
    _bar->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    PaintPanel(*_bar, colour::kBar, kFillSprite);
}

Object& PlotTopBar::Button(const char* name, const char* caption, float width, glm::vec4 colour, const Component* owner,
                           std::function<void()> action) {
    Object& made = tools::AddButton(*_bar, name, caption, {0.0f, 0.5f}, {_x, 0.0f}, {width, 68.0f}, colour, owner,
                                    std::move(action));
    made.SetPivot({0.0f, 0.5f});
    // The first button, 150 wide at x 20, moves _x to 184.
    _x += width + 14.0f;
    return made;
}

Label& PlotTopBar::Caption(const char* name, std::string text, float width, float size, bool bold, glm::vec4 colour) {
    Object& caption = tools::Place(*_bar, name, {0.0f, 0.5f}, {_x, 0.0f}, {width, kHeight});
    caption.SetPivot({0.0f, 0.5f});
    // No gap is added here, unlike after a button.
    _x += width;
    return tools::AddText(caption, std::move(text), size, bold ? TextAnchor::MiddleLeft : TextAnchor::MiddleCenter,
                          colour, bold);
}

Label* LabelOf(const Object& object) {
    Object* text = object.Find("Text");
    return text ? text->Get<Label>() : nullptr;
}

}  // namespace lb::PlotEditor
