/*
 * Builds the tools' scroll views and number fields from the kit's panels and texts, and adds the
 * editing habits a plain text input lacks. AddScroll returns the three parts that CentreOn later
 * needs to place the content. AddInput nests a frame, a bar and a label under one ToolsTextInput,
 * which looks at touches and typed characters each frame before the base class handles them.
 * ReadNumber turns the finished text into a bounded integer.
 */
#include "tools/kit/ToolsScroll.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/TextInput.h"
#include "framework/text/VTString.h"
#include "tools/kit/ToolsUi.h"

namespace lb::tools {

Scroll AddScroll(Object& parent, std::string_view name, bool horizontal, float inset) {
    Object& viewport = Fill(parent, name, inset);
    viewport.Add<RectClip>();
    // The whole viewport takes drags, between the rows too.
    PaintPanel(viewport, glm::vec4(0.0f, 0.0f, 0.0f, 0.001f), kFillSprite);
    Object& content = viewport.AddChild("Content");
    content.EnsureRect();
    if (horizontal) {
        content.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        content.SetPivot({0.0f, 0.5f});
    } else {
        content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        content.SetPivot({0.5f, 1.0f});
    }
    // Stretched across the view but with no extent along the scrolling axis until the caller sets
    // one.
    content.SetSizeDelta({0.0f, 0.0f});
    auto& view = viewport.Add<ScrollView>();
    view.SetContent(Handle<Object>(&content));
    view.SetViewport(Handle<Object>(&viewport));
    view.SetHorizontal(horizontal);
    view.SetVertical(!horizontal);
    view.SetMovementType(MovementType::Clamped);
    view.SetScrollSensitivity(3.0f);
    return Scroll{&viewport, &content, &view};
}

// Does nothing for a default Scroll. Movement is stopped first, so a running scroll does not carry
// the content off the new place.
void CentreOn(const Scroll& scroll, float start, float length) {
    if (!scroll.view || !scroll.content || !scroll.viewport) {
        return;
    }
    scroll.view->StopMovement();
    const glm::vec2 view = scroll.viewport->Size();
    const glm::vec2 extent = scroll.content->Size();
    if (scroll.view->Horizontal()) {
        const float most = std::max(0.0f, extent.x - view.x);
        const float x = std::clamp(start + 0.5f * length - 0.5f * view.x, 0.0f, most);
        scroll.view->SetContentPosition({-x, scroll.content->AnchoredPosition().y});
    } else {
        // The lower bound of 0 keeps the clamp's range valid when the content is shorter than the
        // view. With a view of 400 and content of 1000, a span at 500 of length 100 gives 500 + 50
        // - 200 = 350, within 0 to 600; a span at 0 gives -150 and stays at 0.
        const float most = std::max(0.0f, extent.y - view.y);
        const float y = std::clamp(start + 0.5f * length - 0.5f * view.y, 0.0f, most);
        scroll.view->SetContentPosition({scroll.content->AnchoredPosition().x, y});
    }
}

TextInput& AddInput(Object& parent, std::string_view name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                    std::string text, const Component* owner, std::function<void(const std::string&)> onEndEdit) {
    Object& box = Place(parent, name, anchor, position, size);
    PaintPanel(box, colour::kDimText);
    Object& inner = Fill(box, "Field", 3.0f);
    PaintPanel(inner, colour::kBar);
    Object& textObject = Fill(inner, "Text", 8.0f);
    Label& label = AddText(textObject, {}, std::min(30.0f, size.y * 0.6f), TextAnchor::MiddleCenter);
    auto& input = box.Add<ToolsTextInput>();
    input.SetLabel(Handle<Label>(&label));
    // Nine digits are at most 999999999, which a 32-bit integer still holds.
    input.SetCharacterLimit(9);
    input.SetText(std::move(text));
    if (onEndEdit) {
        input.OnEndEdit.Add(owner, std::move(onEndEdit));
    }
    return input;
}

void ToolsTextInput::Update(float deltaSeconds) {
    if (IsFocused() && PressedElsewhere()) {
        EndEdit();  // as Enter: what was typed is taken
    }
    const bool focused = IsFocused();
    if (focused && !_wasFocused) {
        _typed = false;  // a new edit
    }
    _wasFocused = focused;
    // Runs before the base update, so the 0 is gone when the typed characters go in. The flag is
    // set whatever the field held, so a 0 the user types first stays when a point follows it.
    if (focused && !_typed && !GetWorld().GetInput().TypedText().empty()) {
        _typed = true;
        if (Text() == "0") {
            SetText({});
        }
    }
    TextInput::Update(deltaSeconds);
}

bool ToolsTextInput::PressedElsewhere() {
    Input& input = GetWorld().GetInput();
    const Object& self = GetObject();
    for (const Touch& touch : input.Touches()) {
        // Only a new press counts; a drag that began in the field and left it does not end the
        // edit.
        if (touch.phase != TouchPhase::Began) {
            continue;
        }
        const Object* under = input.Pick(touch.screen);
        if (!under || !under->IsChildOf(self)) {
            return true;
        }
    }
    return false;
}

int ReadNumber(const std::string& text, int low, int high) {
    // The clamp comes after the fallback, so unreadable text in a range of 1 to 9 gives 1. The
    // caller must pass low no greater than high.
    return std::clamp(VTString::IntValue(text, 0), low, high);
}

}  // namespace lb::tools
