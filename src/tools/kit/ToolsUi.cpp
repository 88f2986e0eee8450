/*
 * Assembles every widget of the tools from two layout helpers, Place and Fill, and two painters,
 * PaintPanel and AddText. The composite widgets name their text child "Text", and SetCaption
 * relies on that name to find it again. Sprites are looked up while a widget is being built, so
 * LoadKit has to run before the first one is made. Only the topmost part of a widget reacts to
 * taps; its texts and small pictures are kept out of the raycast.
 */
#include "tools/kit/ToolsUi.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Object.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/Toggle.h"

namespace lb::tools {
namespace {

// Without an Assets instance the result is null, and the widgets are still built, only without
// pictures.
SpritePtr KitSprite(const char* name) {
    if (!Assets::HasInstance()) {
        return nullptr;
    }
    return Assets::Instance().Atlases().Find(name, "the designers' tools");
}

}  // namespace

Object& Place(Object& parent, std::string_view name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    Object& child = parent.AddChild(std::string(name));
    child.EnsureRect();
    // Both anchors are the same point, so the size delta is the child's real size. With the pivot
    // there too, the position is a distance between matching edges: anchor {1, 0.5} and position
    // {-12, 0} put the child's right edge 12 units inside the parent's.
    child.SetAnchors(anchor, anchor);
    child.SetPivot(anchor);
    child.SetAnchoredPosition(position);
    child.SetSizeDelta(size);
    return child;
}

Object& Fill(Object& parent, std::string_view name, float inset) {
    Object& child = parent.AddChild(std::string(name));
    child.EnsureRect();
    child.Stretch();
    child.SetOffsetMin({inset, inset});
    // The maximum offset is measured from the parent's top right corner, so an inset there is
    // negative.
    child.SetOffsetMax({-inset, -inset});
    return child;
}

SpriteImage& PaintPanel(Object& object, glm::vec4 colour, const char* sprite) {
    // An image already on the object is reused, so painting twice changes the panel and does not
    // stack a second one.
    auto* image = object.Get<SpriteImage>();
    if (!image) {
        image = &object.Add<SpriteImage>();
    }
    image->SetSprite(KitSprite(sprite));
    image->SetType(ImageType::Sliced);
    image->SetColor(colour);
    return *image;
}

Label& AddText(Object& object, std::string text, float size, TextAnchor anchor, glm::vec4 colour, bool bold) {
    object.EnsureRect();
    auto& label = object.Add<Label>();
    label.EditStyle([&](TextStyle& s) {
        s.language = kTextLanguage;
        s.font = kTextFont;
        s.size = size;
        s.anchor = anchor;
        s.color = colour;
        s.bold = bold;
        // Names and typed texts show their characters as they are, with no markup read from them.
        s.richText = false;
        s.horizontal = HorizontalWrap::Wrap;
        s.bestFit = true;
        // Keeps the smallest size from passing the largest. A text of size 30 may shrink to 18,
        // while one of size 14 has 14 for both and stays there.
        s.bestFitMin = std::min(size, 18.0f);
        s.bestFitMax = size;
    });
    label.SetText(std::move(text));
    // The text lies over its button or row, and would otherwise take the tap meant for the object
    // below.
    label.SetRaycastTarget(false);
    return label;
}

Object& AddButton(Object& parent, std::string_view name, std::string caption, glm::vec2 anchor, glm::vec2 position,
                  glm::vec2 size, glm::vec4 colour, const Component* owner, std::function<void()> onClick,
                  float textSize) {
    Object& button = Place(parent, name, anchor, position, size);
    PaintPanel(button, colour, kButtonSprite);
    Object& text = Fill(button, "Text");
    // Replaces the offsets Fill has set: 10 units of margin at the sides, none above or below.
    text.SetOffsetMin({10.0f, 0.0f});
    text.SetOffsetMax({-10.0f, 0.0f});
    AddText(text, std::move(caption), textSize, TextAnchor::MiddleCenter);
    auto& click = button.Add<Clickable>();
    // A button may come without an action, as the drop-down's rows do; the owner is then unused
    // and may be null.
    if (onClick) {
        click.OnClick.Add(owner, std::move(onClick));
    }
    return button;
}

void Recolour(Object& button, glm::vec4 colour) {
    if (auto* image = button.Get<SpriteImage>()) {
        image->SetColor(colour);
    }
}

void SetCaption(Object& button, std::string caption) {
    if (Object* text = button.Find("Text")) {
        if (auto* label = text->Get<Label>()) {
            label->SetText(std::move(caption));
        }
    }
}

// The colour is the one for the enabled state; a disabled button takes the grey and does not
// remember what it had, so the caller passes the colour again when enabling it.
void SetEnabled(Object& button, bool enabled, glm::vec4 colour) {
    if (auto* click = button.Get<Clickable>()) {
        click->SetInteractable(enabled);
    }
    Recolour(button, enabled ? colour : colour::kOff);
}

Toggle& AddToggle(Object& parent, std::string_view name, std::string caption, glm::vec2 anchor, glm::vec2 position,
                  glm::vec2 size, bool on) {
    Object& row = Place(parent, name, anchor, position, size);
    PaintPanel(row, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));  // the whole row takes the tap
    // A row 40 high gets a box of 32, and rows of 52 or more stay at 44.
    const float box = std::min(size.y - 8.0f, 44.0f);
    Object& frame = Place(row, "Box", {0.0f, 0.5f}, {4.0f, 0.0f}, {box, box});
    PaintPanel(frame, colour::kDimText);
    Object& mark = Fill(frame, "Mark", 4.0f);
    PaintPanel(mark, colour::kChosen);
    // The tick sits under the mark, so the toggle needs to be given only the mark to show or hide
    // both.
    Object& check = Fill(mark, "Check", 2.0f);
    auto& tick = check.Add<SpriteImage>();
    tick.SetSprite(KitSprite(kCheckSprite));
    tick.SetRaycastTarget(false);
    // Starts 10 units after the box, which itself begins at 4, and ends 4 units before the row's
    // right edge.
    Object& text = Place(row, "Text", {0.0f, 0.5f}, {box + 14.0f, 0.0f}, {size.x - box - 18.0f, size.y});
    AddText(text, std::move(caption), std::min(30.0f, size.y * 0.62f), TextAnchor::MiddleLeft);
    auto& toggle = row.Add<Toggle>();
    toggle.SetMark(Handle<Object>(&mark));
    toggle.SetIsOnSilently(on);
    return toggle;
}

DropDown& AddDropDown(Object& parent, std::string_view name, std::vector<std::string> options, glm::vec2 anchor,
                      glm::vec2 position, glm::vec2 size, float rowHeight) {
    Object& box = Place(parent, name, anchor, position, size);
    PaintPanel(box, colour::kPanel, kButtonSprite);
    // The caption runs from 14 to 42 units before the right edge; the arrow fills 40 to 12 before
    // it, so the two never overlap.
    Object& text = Place(box, "Text", {0.0f, 0.5f}, {14.0f, 0.0f}, {size.x - 56.0f, size.y});
    AddText(text, {}, std::min(30.0f, size.y * 0.6f), TextAnchor::MiddleLeft);
    Object& arrow = Place(box, "Arrow", {1.0f, 0.5f}, {-12.0f, 0.0f}, {28.0f, 28.0f});
    auto& arrowImage = arrow.Add<SpriteImage>();
    arrowImage.SetSprite(KitSprite(kArrowSprite));
    arrowImage.SetRaycastTarget(false);
    auto& dropDown = box.Add<DropDown>();
    dropDown.SetRowHeight(rowHeight);
    dropDown.SetCaption(Handle<Label>(text.Get<Label>()));
    // The row maker outlives this call, so it keeps a handle and checks it before reading the
    // chosen value, not a reference to the local.
    Handle<DropDown> self(&dropDown);
    const float textSize = std::min(28.0f, rowHeight * 0.5f);
    dropDown.SetRowMaker([self, rowHeight, textSize](Object& list, int index) -> Object& {
        const bool chosen = self && self->Value() == index;
        // The plate is 4 units lower than the row, which leaves a gap between neighbours: 44 for a
        // row of 48. The chosen colour is settled as the row is made.
        return AddButton(list, "Option" + std::to_string(index), {}, {0.5f, 1.0f}, {0.0f, 0.0f},
                         {0.0f, rowHeight - 4.0f}, chosen ? colour::kChosen : colour::kPanel, nullptr, {}, textSize);
    });
    dropDown.SetOptions(std::move(options));
    return dropDown;
}

void LoadKit() {
    if (Assets::HasInstance()) {
        Assets::Instance().Atlases().Load(kToolsAtlas);
    }
}

void UnloadKit() {
    if (Assets::HasInstance()) {
        Assets::Instance().Atlases().Unload(kToolsAtlas);
    }
}

}  // namespace lb::tools
