// The engine's own components, as templates name them.
#include "engine/input/HitShape.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"

namespace lb {

// Both the control's own switch and the event's must allow the click. Listeners of OnClick run
// first, then the operation bound by the template.
void Clickable::OnPointerClick(PointerEvent& event) {
    if (!_interactable || !event.interactable) {
        return;
    }
    // A listener may destroy this control; a drop-down's row does so, as its click closes the list
    // it stands in. The handle is taken before raising and tells afterwards whether _operation can
    // still be reached.
    Handle<Clickable> self(this);
    OnClick.Raise();
    if (self) {
        _operation();
    }
}

namespace {

// The fields shared by the components that draw something. T is the concrete component, and it
// must offer every setter named here, itself or through a base.
template <class T>
void GraphicFields(ComponentFields<T>& f) {
    f.Field("color", &T::SetColor)
        .Field("alpha", &T::SetAlpha)
        .Field("raycastTarget", &T::SetRaycastTarget)
        .Field("layer", &T::SetSortingLayer)
        .Field("order", &T::SetOrder)
        .Enum("blend", &T::SetBlend, {{"Alpha", BlendMode::Alpha}, {"Additive", BlendMode::Additive}});
}

// The fields of components that carry a SpriteShape. They write into what Shape() returns, so it
// has to give access to the component's own shape and not to a copy. An unknown name is reported
// as a problem and leaves the shape as it was.
template <class T>
void ShapeFields(ComponentFields<T>& f) {
    // Names are matched exactly, including case: "sliced" is an unknown type.
    f.Custom("type", [](T& t, std::string_view v, FieldContext& c) {
        if (v == "Simple") {
            t.Shape().type = ImageType::Simple;
        } else if (v == "Sliced") {
            t.Shape().type = ImageType::Sliced;
        } else if (v == "Filled") {
            t.Shape().type = ImageType::Filled;
        } else {
            c.Problem("unknown image type " + std::string(v));
        }
    });
    f.Custom("fillMethod", [](T& t, std::string_view v, FieldContext& c) {
        if (v == "Horizontal") {
            t.Shape().fillMethod = FillMethod::Horizontal;
        } else if (v == "Vertical") {
            t.Shape().fillMethod = FillMethod::Vertical;
        } else if (v == "Radial360") {
            t.Shape().fillMethod = FillMethod::Radial360;
        } else {
            c.Problem("unknown fill method " + std::string(v));
        }
    });
    f.Custom("fillOrigin", [](T& t, std::string_view v, FieldContext& c) {
        const std::pair<const char*, FillOrigin> names[] = {{"Bottom", FillOrigin::Bottom},
                                                            {"Right", FillOrigin::Right},
                                                            {"Top", FillOrigin::Top},
                                                            {"Left", FillOrigin::Left}};
        for (const auto& [n, o] : names) {
            // The return on a match matters: falling out of the loop means that no name fitted,
            // and the problem below is reported.
            if (v == n) {
                t.Shape().fillOrigin = o;
                return;
            }
        }
        c.Problem("unknown fill origin " + std::string(v));
    });
    // Makes a field reader for one bool of the shape, so the four flags below share their parsing
    // and error text. The inner lambda copies the member pointer, because the parameter is gone by
    // the time a template is read.
    auto flag = [](bool SpriteShape::*member) {
        return [member](T& t, std::string_view v, FieldContext& c) {
            if (!detail::Parse(v, t.Shape().*member)) {
                c.Problem("cannot read '" + std::string(v) + "'");
            }
        };
    };
    f.Custom("flipX", flag(&SpriteShape::flipX));
    f.Custom("flipY", flag(&SpriteShape::flipY));
    f.Custom("clockwise", flag(&SpriteShape::clockwise));
    f.Custom("preserveAspect", flag(&SpriteShape::preserveAspect));
    // The flag helper takes pointers to bool members only, so the fields that hold a number have
    // readers of their own.
    f.Custom("brightness", [](T& t, std::string_view v, FieldContext& c) {
        if (!detail::Parse(v, t.Shape().brightness)) {
            c.Problem("cannot read '" + std::string(v) + "'");
        }
    });
    f.Custom("fillAmount", [](T& t, std::string_view v, FieldContext& c) {
        if (!detail::Parse(v, t.Shape().fillAmount)) {
            c.Problem("cannot read '" + std::string(v) + "'");
        }
    });
}

// Constructing the registrar is what makes the component known, at static initialisation. The
// variable is local to this file, and the string is the name templates use, so renaming it breaks
// the templates that say it while renaming the variable does not.
const ComponentRegistrar<SpriteImage> kSpriteImage("SpriteImage", [](ComponentFields<SpriteImage>& f) {
    GraphicFields(f);
    ShapeFields(f);
    f.Field("sprite", &SpriteImage::SetSprite);
});

// Takes the same graphic and shape fields as SpriteImage, with a size of its own in addition.
const ComponentRegistrar<SpriteRenderer> kSpriteRenderer("SpriteRenderer", [](ComponentFields<SpriteRenderer>& f) {
    GraphicFields(f);
    ShapeFields(f);
    f.Field("sprite", &SpriteRenderer::SetSprite).Field("size", &SpriteRenderer::SetSize);
});

// Gets no shape fields: "type", "flipX" or "fillAmount" are not registered for it here.
const ComponentRegistrar<RawImage> kRawImage("RawImage", [](ComponentFields<RawImage>& f) {
    GraphicFields(f);
    f.Field("texture", &RawImage::SetTexture).Field("uvRect", &RawImage::SetUvRect);
});

const ComponentRegistrar<Canvas> kCanvas("Canvas", [](ComponentFields<Canvas>& f) {
    f.Field("overlay", &Canvas::SetOverlay).Field("layer", &Canvas::SetSortingLayer).Field("order", &Canvas::SetOrder);
});

const ComponentRegistrar<SortGroup> kSortGroup("SortGroup", [](ComponentFields<SortGroup>& f) {
    f.Field("layer", &SortGroup::SetSortingLayer).Field("order", &SortGroup::SetOrder);
});

// A field's name may differ from its setter's, as "ignoreParents" does. Templates depend on the
// string, so a setter can be renamed freely but a field cannot.
const ComponentRegistrar<OpacityGroup> kOpacityGroup("OpacityGroup", [](ComponentFields<OpacityGroup>& f) {
    f.Field("alpha", &OpacityGroup::SetAlpha)
        .Field("blocksInput", &OpacityGroup::SetBlocksInput)
        .Field("interactable", &OpacityGroup::SetInteractable)
        .Field("ignoreParents", &OpacityGroup::SetIgnoresParentGroups);
});

// Has no fields, so just the name is given.
const ComponentRegistrar<RectClip> kRectClip("RectClip");

const ComponentRegistrar<Mask> kMask("Mask", [](ComponentFields<Mask>& f) {
    f.Field("showGraphic", &Mask::SetShowsGraphic).Field("inverted", &Mask::SetInverted);
});

const ComponentRegistrar<Shade> kShade("Shade");
const ComponentRegistrar<ShadeHole> kShadeHole("ShadeHole", [](ComponentFields<ShadeHole>& f) {
    f.Field("showGraphic", &ShadeHole::SetShowsGraphic);
});

const ComponentRegistrar<HitShape> kHitShape("HitShape", [](ComponentFields<HitShape>& f) {
    // Reads pairs parted by semicolons. "0 0;10 0" has 8 characters: the first pair ends at 3, the
    // next starts at 4 and runs to 8, and start 9 ends the loop. A semicolon at the very end adds
    // nothing, because start then equals the size.
    f.Custom("points", [](HitShape& h, std::string_view v, FieldContext& c) {
        std::vector<glm::vec2> points;
        std::size_t start = 0;
        while (start < v.size()) {
            // After the last semicolon find returns npos, which min turns into the end of the
            // text.
            const std::size_t end = std::min(v.find(';', start), v.size());
            glm::vec2 p;
            // One bad pair drops the whole list: SetPoints is not reached, and the shape keeps the
            // points it had.
            if (!detail::Parse(v.substr(start, end - start), p)) {
                c.Problem("cannot read the points '" + std::string(v) + "'");
                return;
            }
            points.push_back(p);
            start = end + 1;
        }
        // Set in one go once all pairs have been read; an empty text sets an empty list.
        h.SetPoints(std::move(points));
    });
});

const ComponentRegistrar<Clickable> kClickable("Clickable", [](ComponentFields<Clickable>& f) {
    f.Field("onClick", &Clickable::SetOperation).Field("interactable", &Clickable::SetInteractable);
});

// The fields that the linear layouts and the grid have in common.
template <class T>
void LayoutFields(ComponentFields<T>& f) {
    f.Custom("padding", [](T& t, std::string_view v, FieldContext& c) {
        glm::vec4 p;
        float all = 0.0f;
        // Four numbers are tried before one; the single number, used for all sides, is reached
        // only when the first reading fails.
        if (detail::Parse(v, p)) {
            t.SetPadding({p.x, p.y, p.z, p.w});  // left right top bottom
        } else if (detail::Parse(v, all)) {
            t.SetPaddingAll(all);
        } else {
            c.Problem("padding is one number or left right top bottom");
        }
    });
    f.Enum("alignment", &T::SetChildAlignment,
           {{"UpperLeft", Alignment::UpperLeft},
            {"UpperCenter", Alignment::UpperCenter},
            {"UpperRight", Alignment::UpperRight},
            {"MiddleLeft", Alignment::MiddleLeft},
            {"MiddleCenter", Alignment::MiddleCenter},
            {"MiddleRight", Alignment::MiddleRight},
            {"LowerLeft", Alignment::LowerLeft},
            {"LowerCenter", Alignment::LowerCenter},
            {"LowerRight", Alignment::LowerRight}});
    f.Field("fit", &T::SetFitsContent);
}

// Adds what a row and a column share. The grid calls LayoutFields directly and registers "spacing"
// itself, so the name is not registered twice for it.
template <class T>
void LinearFields(ComponentFields<T>& f) {
    LayoutFields(f);
    f.Field("spacing", &T::SetSpacing)
        .Field("controlCross", &T::SetControlsCrossSize)
        .Field("reverse", &T::SetReversed);
}

// The template function already has the form the registrar takes, so its address serves in place
// of a lambda.
const ComponentRegistrar<HorizontalLayout> kHorizontal("HorizontalLayout", &LinearFields<HorizontalLayout>);
const ComponentRegistrar<VerticalLayout> kVertical("VerticalLayout", &LinearFields<VerticalLayout>);
const ComponentRegistrar<GridLayout> kGrid("GridLayout", [](ComponentFields<GridLayout>& f) {
    LayoutFields(f);
    f.Field("cellSize", &GridLayout::SetCellSize)
        .Field("spacing", &GridLayout::SetSpacing)
        .Enum("constraint", &GridLayout::SetConstraint,
              {{"Flexible", GridConstraint::Flexible},
               {"FixedColumns", GridConstraint::FixedColumns},
               {"FixedRows", GridConstraint::FixedRows}})
        .Field("count", &GridLayout::SetConstraintCount)
        .Field("columnsFirst", &GridLayout::SetFillsColumnsFirst);
});

const ComponentRegistrar<ScrollView> kScrollView("ScrollView", [](ComponentFields<ScrollView>& f) {
    f.Field("content", &ScrollView::SetContent)
        .Field("viewport", &ScrollView::SetViewport)
        .Field("horizontal", &ScrollView::SetHorizontal)
        .Field("vertical", &ScrollView::SetVertical)
        .Enum("movement", &ScrollView::SetMovementType,
              {{"Unrestricted", MovementType::Unrestricted},
               {"Elastic", MovementType::Elastic},
               {"Clamped", MovementType::Clamped}})
        .Field("elasticity", &ScrollView::SetElasticity)
        .Field("inertia", &ScrollView::SetInertia)
        .Field("decelerationRate", &ScrollView::SetDecelerationRate)
        .Field("wheelSensitivity", &ScrollView::SetScrollSensitivity);
});

// The state goes in through the silent setter, as the slider's and the drop-down's values do.
const ComponentRegistrar<Toggle> kToggle("Toggle", [](ComponentFields<Toggle>& f) {
    f.Field("isOn", &Toggle::SetIsOnSilently)
        .Field("group", &Toggle::SetGroup)
        .Field("mark", &Toggle::SetMark)
        .Field("interactable", &Toggle::SetInteractable);
});
const ComponentRegistrar<ToggleGroup> kToggleGroup("ToggleGroup", [](ComponentFields<ToggleGroup>& f) {
    f.Field("allowSwitchOff", &ToggleGroup::SetAllowsSwitchOff);
});
const ComponentRegistrar<Slider> kSlider("Slider", [](ComponentFields<Slider>& f) {
    // One text supplies both arguments of SetRange, which a plain Field with a one-argument setter
    // cannot do: "0 10" becomes SetRange(0, 10).
    f.Custom("range",
             [](Slider& s, std::string_view v, FieldContext& c) {
                 glm::vec2 r;
                 if (detail::Parse(v, r)) {
                     s.SetRange(r.x, r.y);
                 } else {
                     c.Problem("a range is min max");
                 }
             })
        .Field("value", &Slider::SetValueSilently)
        .Field("wholeNumbers", &Slider::SetWholeNumbers)
        .Field("vertical", &Slider::SetVertical)
        .Field("fill", &Slider::SetFill)
        .Field("handle", &Slider::SetHandle)
        .Field("interactable", &Slider::SetInteractable);
});

const ComponentRegistrar<Label> kLabel("Label", [](ComponentFields<Label>& f) {
    // Brings in "color" and "alpha" from the graphic; "textColor" below is a separate field with
    // its own setter.
    GraphicFields(f);
    f.Field("text", &Label::SetText)
        .Field("size", &Label::SetFontSize)
        .Field("textColor", &Label::SetTextColor)
        .Field("box", &Label::SetBox)
        .Field("unitScale", &Label::SetUnitScale)
        .Field("outlineAlpha", &Label::SetOutlineAlpha)
        .Field("shadowAlpha", &Label::SetShadowAlpha)
        .Enum("anchor", &Label::SetAnchor,
              {{"UpperLeft", TextAnchor::UpperLeft},
               {"UpperCenter", TextAnchor::UpperCenter},
               {"UpperRight", TextAnchor::UpperRight},
               {"MiddleLeft", TextAnchor::MiddleLeft},
               {"MiddleCenter", TextAnchor::MiddleCenter},
               {"MiddleRight", TextAnchor::MiddleRight},
               {"LowerLeft", TextAnchor::LowerLeft},
               {"LowerCenter", TextAnchor::LowerCenter},
               {"LowerRight", TextAnchor::LowerRight}});
    // Makes a reader for one member of TextStyle. The member is taken as auto because the fields
    // differ in type, and Parse is chosen by the type each one has.
    auto style = [](auto member) {
        return [member](Label& l, std::string_view v, FieldContext& c) {
            // The edit captures the locals by reference, so EditStyle must run it before returning
            // and must not store it.
            l.EditStyle([&](TextStyle& s) {
                if (!detail::Parse(v, s.*member)) {
                    c.Problem("cannot read '" + std::string(v) + "'");
                }
            });
        };
    };
    // A text that cannot be read is reported from inside the edit, so EditStyle has been called by
    // then, unlike for outline and shadow, which parse first.
    f.Custom("font", style(&TextStyle::font))
        .Custom("language", style(&TextStyle::language))
        .Custom("lineSpacing", style(&TextStyle::lineSpacing))
        .Custom("richText", style(&TextStyle::richText))
        .Custom("bold", style(&TextStyle::bold))
        .Custom("bestFit", style(&TextStyle::bestFit))
        .Custom("bestFitMin", style(&TextStyle::bestFitMin))
        .Custom("bestFitMax", style(&TextStyle::bestFitMax))
        .Custom("wrap",
                [](Label& l, std::string_view v, FieldContext& c) {
                    // The check reports but does not return. Only "false" gives Overflow, so a
                    // text such as "no" is reported and then wraps.
                    if (v != "true" && v != "false") {
                        c.Problem("wrap is true or false");
                    }
                    l.EditStyle([&](TextStyle& s) {
                        s.horizontal = v == "false" ? HorizontalWrap::Overflow : HorizontalWrap::Wrap;
                    });
                })
        .Custom("truncate",
                [](Label& l, std::string_view v, FieldContext& c) {
                    // Works as wrap does: anything but "false" truncates, after a problem for
                    // texts other than "true".
                    if (v != "true" && v != "false") {
                        c.Problem("truncate is true or false");
                    }
                    l.EditStyle([&](TextStyle& s) {
                        s.vertical = v == "false" ? VerticalWrap::Overflow : VerticalWrap::Truncate;
                    });
                })
        // "#rrggbb width" and "#rrggbb x y".
        .Custom("outline",
                [](Label& l, std::string_view v, FieldContext& c) {
                    // Splits at the first space: "#ff0000 2" gives the colour "#ff0000" and the
                    // width "2".
                    const auto space = v.find(' ');
                    glm::vec4 color;
                    float width = 0.0f;
                    // The order of the tests matters. Without a space the first one stops the
                    // chain, before npos is used as a length or, plus one, wraps round to 0 as a
                    // position.
                    if (space == std::string_view::npos || !detail::Parse(v.substr(0, space), color) ||
                        !detail::Parse(v.substr(space + 1), width)) {
                        c.Problem("an outline is a colour and a width");
                        return;
                    }
                    // An outline has a width and no offset; a shadow is the reverse. Both replace
                    // the whole effect, so nothing of an earlier one remains.
                    l.EditStyle([&](TextStyle& s) { s.outline = TextEffect{true, color, glm::vec2(0.0f), width}; });
                })
        .Custom("shadow", [](Label& l, std::string_view v, FieldContext& c) {
            // Only the first space splits, so in "#000000 2 -2" the rest, "2 -2", stays together
            // for the offset.
            const auto space = v.find(' ');
            glm::vec4 color;
            glm::vec2 offset;
            if (space == std::string_view::npos || !detail::Parse(v.substr(0, space), color) ||
                !detail::Parse(v.substr(space + 1), offset)) {
                c.Problem("a shadow is a colour and an offset");
                // Returning here leaves the style untouched, an earlier shadow included.
                return;
            }
            l.EditStyle([&](TextStyle& s) { s.shadow = TextEffect{true, color, offset, 0.0f}; });
        });
});

const ComponentRegistrar<TextInput> kTextInput("TextInput", [](ComponentFields<TextInput>& f) {
    f.Field("text", &TextInput::SetText)
        .Field("limit", &TextInput::SetCharacterLimit)
        .Field("label", &TextInput::SetLabel)
        .Field("placeholder", &TextInput::SetPlaceholder);
});

// Options have to be applied before the value: SetValueSilently puts 0 on an empty list, so a
// value of 2 given first would be lost. The row and its height are read when the list opens, so
// setting them does not alter a list already open.
const ComponentRegistrar<DropDown> kDropDown("DropDown", [](ComponentFields<DropDown>& f) {
    // Any text is a valid list, so the context for reporting problems goes unused and has no name.
    f.Custom("options",
             [](DropDown& d, std::string_view v, FieldContext&) {
                 std::vector<std::string> options;
                 std::size_t start = 0;
                 // The test is <= so that a bar at the end counts: "A|" gives "A" and an empty
                 // option, where start equals the size and substr yields an empty text. "A|B|C"
                 // starts at 0, 2 and 4, then stops at 6. An empty text gives one empty option,
                 // not an empty list.
                 while (start <= v.size()) {
                     const std::size_t end = std::min(v.find('|', start), v.size());
                     options.emplace_back(v.substr(start, end - start));
                     start = end + 1;
                 }
                 // This also clamps the current value, closes an open list and refreshes the
                 // caption.
                 d.SetOptions(std::move(options));
             })
        .Field("value", &DropDown::SetValueSilently)
        .Field("caption", &DropDown::SetCaption)
        .Field("row", &DropDown::SetRowTemplate)
        .Field("rowHeight", &DropDown::SetRowHeight);
});

}  // namespace
}  // namespace lb
