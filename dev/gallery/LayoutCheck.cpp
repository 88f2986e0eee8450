#include "gallery/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <glm/mat3x3.hpp>

#include "engine/input/Pointer.h"
#include "engine/render/DrawList.h"
#include "engine/scene/DrawOrder.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpriteImage.h"

namespace lb::dev {
namespace {

// Less than this past an edge, in screen pixels at 1080 high, is anti-aliasing and rounding, not a fault.
constexpr float kSlackPixels = 3.0f;
constexpr float kMinAlpha = 0.05f;

Rect ScreenRectOf(const glm::mat3& toScreen, Rect local) {
    const glm::vec2 corners[4] = {local.min, {local.max.x, local.min.y}, local.max, {local.min.x, local.max.y}};
    Rect out{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
    for (glm::vec2 c : corners) {
        const glm::vec3 p = toScreen * glm::vec3(c, 1.0f);
        out.min = glm::min(out.min, glm::vec2(p));
        out.max = glm::max(out.max, glm::vec2(p));
    }
    return out;
}

// How far `inner` reaches past `outer` on its worst side; zero or less when inside.
float Overhang(const Rect& inner, const Rect& outer) {
    return std::max(
        {outer.min.x - inner.min.x, outer.min.y - inner.min.y, inner.max.x - outer.max.x, inner.max.y - outer.max.y});
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string Quoted(const std::string& text) {
    std::string out = text.size() > 60 ? text.substr(0, 57) + "..." : text;
    std::replace(out.begin(), out.end(), '\n', ' ');
    return "\"" + out + "\"";
}

std::string Number(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    return buffer;
}

// A box a text or an item sits on: a sliced picture (a button, a plate, a card, a panel).
bool IsBox(const Graphic* graphic) {
    const auto* image = dynamic_cast<const SpriteImage*>(graphic);
    return image != nullptr && image->Type() == ImageType::Sliced && image->Sprite() != nullptr;
}

// A panel holds a screen's content: its items keep inside it.
bool IsPanel(const Graphic* graphic) {
    if (!IsBox(graphic)) {
        return false;
    }
    const std::string& name = static_cast<const SpriteImage*>(graphic)->Sprite()->name;
    return name.find("Panel") != std::string::npos || name.find("Card") != std::string::npos ||
           name.find("Paper") != std::string::npos;
}

// Scrolled or clipped content lies past its panel on purpose.
bool IsScrolledOrClipped(const Object& object) {
    for (const Object* o = object.Parent(); o != nullptr; o = o->Parent()) {
        if (o->Get<ScrollView>() != nullptr || o->Get<RectClip>() != nullptr) {
            return true;
        }
    }
    return false;
}

class Checker {
  public:
    Checker(World& world, float screenHeight) : _world(world), _pixelsPerDesignUnit(screenHeight / kCanvasHeight) {}

    int texts = 0;  // the texts looked at

    std::vector<LayoutFinding> Run() {
        for (const DrawItem& item : _world.Order().Items()) {
            const Object& object = item.graphic->GetObject();
            _drawn.emplace(&object, &item);
        }
        for (const DrawItem& item : _world.Order().Items()) {
            if (const auto* label = dynamic_cast<const Label*>(item.graphic)) {
                CheckLabel(*label, item);
                ++texts;
            }
        }
        std::vector<LayoutGroup*> groups;
        _world.FindComponents<LayoutGroup>(groups);
        for (const LayoutGroup* group : groups) {
            CheckGroup(group->GetObject());
        }
        std::vector<PointerHandler*> controls;
        _world.FindComponents<PointerHandler>(controls);
        std::unordered_set<const Object*> seen;
        std::vector<const Object*> inOrder;
        for (const PointerHandler* control : controls) {
            if (seen.insert(&control->GetObject()).second) {
                inOrder.push_back(&control->GetObject());
                CheckControl(control->GetObject());
            }
        }
        for (const Object* control : inOrder) {
            CheckControlOnScreen(*control);
        }
        for (const auto& [label, ink] : _labelInk) {
            CheckOnScreen(label->GetObject(), ink, Quoted(label->Text()) + " runs off the screen");
        }
        return std::move(_findings);
    }

  private:
    float Slack() const { return kSlackPixels * _pixelsPerDesignUnit; }

    void Report(const Object& object, std::string what) {
        _reported.insert(&object);
        _findings.push_back({object.Path(), std::move(what)});
    }

    const DrawItem* Drawn(const Object& object) const {
        auto it = _drawn.find(&object);
        return it == _drawn.end() ? nullptr : it->second;
    }

    // The nearest box above `object` that was drawn, with its item.
    const DrawItem* BoxAbove(const Object& object, bool (*is)(const Graphic*)) const {
        for (const Object* o = object.Parent(); o != nullptr; o = o->Parent()) {
            const DrawItem* item = Drawn(*o);
            if (item != nullptr && item->alpha >= kMinAlpha && is(item->graphic)) {
                return item;
            }
        }
        return nullptr;
    }

    // Where an object that may draw nothing itself lies on screen, through a drawn object of its subtree.
    bool ScreenRect(const Object& object, Rect& out) const {
        const DrawItem* item = Drawn(object);
        if (item != nullptr) {
            out = ScreenRectOf(item->toScreen, object.LocalRect());
            return true;
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            const Object& child = object.Child(i);
            if (!child.ActiveInHierarchy()) {
                continue;
            }
            if (const DrawItem* below = FirstDrawn(child)) {
                const Object& drawn = below->graphic->GetObject();
                const glm::mat3 toScreen = below->toScreen * glm::inverse(drawn.WorldMatrix()) * object.WorldMatrix();
                out = ScreenRectOf(toScreen, object.LocalRect());
                return true;
            }
        }
        return false;
    }

    const DrawItem* FirstDrawn(const Object& object) const {
        if (const DrawItem* item = Drawn(object)) {
            return item;
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            if (object.Child(i).ActiveInHierarchy()) {
                if (const DrawItem* item = FirstDrawn(object.Child(i))) {
                    return item;
                }
            }
        }
        return nullptr;
    }

    void CheckLabel(const Label& label, const DrawItem& item) {
        const Object& object = label.GetObject();
        if (item.alpha < kMinAlpha || label.Text().empty() || label.Color().a < kMinAlpha) {
            return;
        }
        const TextLayout& layout = label.Layout();
        if (layout.plain.empty()) {
            return;
        }
        const TextStyle& style = label.Style();
        const std::string text = Quoted(label.Text());
        if (layout.truncated) {
            Report(object, text + " is cut off: its lines do not fit its box");
        }
        if (layout.missingGlyphs > 0) {
            Report(object, text + " has " + std::to_string(layout.missingGlyphs) + " characters no font can draw");
        }
        // The box and the text's extent in the label's own units.
        const Rect local = label.LocalBounds();
        const glm::vec2 box = local.Size();
        const float unit = glm::length(glm::vec2(item.toScreen[0]));  // screen pixels per local unit
        const float slack = unit > 0.0f ? Slack() / unit : 0.0f;
        if (!object.HasRect()) {
            return;  // text in the world, sized by its own box
        }
        const float unitScale = 1.0f;
        const glm::vec2 extent = layout.size;
        if (box.x > 1.0f && extent.x > box.x + slack) {
            Report(object, text + " is " + Number(extent.x) + " wide in a box " + Number(box.x) + " wide");
        }
        if (box.y > 1.0f && style.vertical == VerticalWrap::Overflow && extent.y > box.y + slack) {
            Report(object, text + " is " + Number(extent.y) + " high in a box " + Number(box.y) + " high");
        }
        if (style.bestFit && layout.fontSize + 0.5f < style.bestFitMax) {
            const float design = layout.fontSize * unitScale * unit / _pixelsPerDesignUnit;
            if (design + 0.5f < kBestFitFloor) {
                Report(object,
                       text + " is shrunk to " + Number(design) + " design units, below " + Number(kBestFitFloor));
            }
        }
        // The text on screen against the box it sits on, and against the screen's edges.
        const DrawItem* box2 = BoxAbove(object, IsBox);
        // What shows is the glyphs' ink: a tall line of a script with marks above and below may reach past the box
        // it sits on while every glyph stays inside.
        const glm::vec2 centre = local.Center();
        Rect ink{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
        for (const GlyphQuad& q : layout.quads) {
            if (q.layer == GlyphLayer::Face) {
                for (glm::vec2 c : q.corners) {
                    ink.min = glm::min(ink.min, c);
                    ink.max = glm::max(ink.max, c);
                }
            }
        }
        if (ink.min.x > ink.max.x) {
            return;
        }
        const Rect textLocal{centre + ink.min * unitScale, centre + ink.max * unitScale};
        const Rect onScreen = ScreenRectOf(item.toScreen, textLocal);
        _labelInk.emplace_back(&label, onScreen);
        if (box2 == nullptr) {
            return;
        }
        const Object& boxObject = box2->graphic->GetObject();
        const Rect boxRect = ScreenRectOf(box2->toScreen, boxObject.LocalRect());
        const float over = Overhang(onScreen, boxRect);
        if (over > Slack()) {
            Report(object, text + " sticks out of " + boxObject.Name() + " by " + Number(over / _pixelsPerDesignUnit) +
                               " design units");
        }
    }

    void CheckGroup(const Object& group) {
        if (!group.ActiveInHierarchy() || IsScrolledOrClipped(group)) {
            return;
        }
        const DrawItem* panel = BoxAbove(group, IsPanel);
        if (panel == nullptr) {
            return;
        }
        const Object& panelObject = panel->graphic->GetObject();
        const Rect panelRect = ScreenRectOf(panel->toScreen, panelObject.LocalRect());
        for (std::size_t i = 0; i < group.ChildCount(); ++i) {
            const Object& child = group.Child(i);
            Rect rect;
            if (!child.ActiveInHierarchy() || !child.HasRect() || !ScreenRect(child, rect) ||
                !Overlaps(rect, panelRect)) {
                continue;
            }
            const float over = Overhang(rect, panelRect);
            if (over > Slack()) {
                Report(child, "crosses the edge of " + panelObject.Name() + " by " +
                                  Number(over / _pixelsPerDesignUnit) + " design units");
            }
        }
    }

    // A control (anything that takes a touch) keeps inside the panel that holds it, wherever it stands: one
    // past the panel's foot is drawn over what lies below, or off the screen, and a touch meant for it lands on
    // something else. In a scrolled or clipped area only the part that shows counts: a row scrolled away is
    // hidden on purpose, while a viewport that reaches past its panel shows its rows there.
    void CheckControl(const Object& control) {
        if (!control.ActiveInHierarchy() || !control.HasRect() || _reported.count(&control) != 0) {
            return;
        }
        for (const Object* o = control.Parent(); o != nullptr; o = o->Parent()) {
            if (_reported.count(o) != 0) {
                return;  // its row or item is found already
            }
        }
        const DrawItem* shown = FirstShown(control);
        const DrawItem* panel = BoxAbove(control, IsPanel);
        Rect rect;
        if (shown == nullptr || panel == nullptr || !ScreenRect(control, rect)) {
            return;
        }
        if (shown->clip != 0) {
            const ClipRect& clip = _world.Order().Clip(shown->clip);
            if (clip.enabled) {
                rect.min = glm::max(rect.min, clip.min);
                rect.max = glm::min(rect.max, clip.max);
                if (rect.min.x >= rect.max.x || rect.min.y >= rect.max.y) {
                    return;  // scrolled or clipped out of sight
                }
            }
        }
        const Object& panelObject = panel->graphic->GetObject();
        const Rect panelRect = ScreenRectOf(panel->toScreen, panelObject.LocalRect());
        const bool outside = !Overlaps(rect, panelRect);
        // A control taller or wider than the box it stands on is not laid out inside it (a badge over a
        // plate's end): only lying wholly outside counts for it.
        const glm::vec2 size = rect.max - rect.min, box = panelRect.max - panelRect.min;
        if (!outside && (size.x > box.x || size.y > box.y)) {
            return;
        }
        const float over = Overhang(rect, panelRect);
        if (over > Slack()) {
            Report(control, std::string(outside ? "lies outside " : "crosses the edge of ") + panelObject.Name() +
                                " by " + Number(over / _pixelsPerDesignUnit) + " design units");
        }
    }

    // A control or a text that shows keeps on the screen: one across its edge is cut off, and a control there
    // cannot be reached. Content of a scroll window or a clipped area lies past its edge on purpose (it is
    // dragged into view), and so does a control wholly off the screen (a bar slid away, a piece waiting to fly in).
    void CheckControlOnScreen(const Object& control) {
        Rect rect;
        if (!control.ActiveInHierarchy() || !control.HasRect() || FirstShown(control) == nullptr ||
            !ScreenRect(control, rect)) {
            return;
        }
        CheckOnScreen(control, rect, "runs off the screen");
    }

    void CheckOnScreen(const Object& object, const Rect& rect, const std::string& what) {
        if (_reported.count(&object) != 0 || IsScrolledOrClipped(object)) {
            return;
        }
        for (const Object* o = object.Parent(); o != nullptr; o = o->Parent()) {
            if (_reported.count(o) != 0) {
                return;  // the control it belongs to is found already
            }
        }
        const Rect screen{glm::vec2(0.0f), _world.Screen().ScreenSize()};
        if (!Overlaps(rect, screen)) {
            return;
        }
        const float over = Overhang(rect, screen);
        if (over > Slack()) {
            Report(object, what + " by " + Number(over / _pixelsPerDesignUnit) + " design units");
        }
    }

    // The first graphic of the subtree that shows (drawn and not faded out).
    const DrawItem* FirstShown(const Object& object) const {
        if (const DrawItem* item = Drawn(object); item != nullptr && item->alpha >= kMinAlpha) {
            return item;
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            if (object.Child(i).ActiveInHierarchy()) {
                if (const DrawItem* item = FirstShown(object.Child(i))) {
                    return item;
                }
            }
        }
        return nullptr;
    }

    World& _world;
    float _pixelsPerDesignUnit;
    std::unordered_set<const Object*> _reported;
    std::unordered_map<const Object*, const DrawItem*> _drawn;
    std::vector<std::pair<const Label*, Rect>> _labelInk;  // each shown text's glyphs on screen
    std::vector<LayoutFinding> _findings;
};

}  // namespace

std::vector<LayoutFinding> CheckLayout(World& world, float screenHeight, int* texts) {
    Checker checker(world, screenHeight);
    std::vector<LayoutFinding> findings = checker.Run();
    if (texts != nullptr) {
        *texts += checker.texts;
    }
    return findings;
}

}  // namespace lb::dev
