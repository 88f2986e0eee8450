#pragma once
// The base of every on-screen object of the game: uniform, overridable access to its object's placement,
// opacity, sorting and tweens. Plain nodes carry no opacity or sorting group until one is first asked for.

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Object.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/World.h"

namespace lb {

class VTNode : public Component {
  public:
    // A new root object of the registered world carrying a T; named after the class when no name is given.
    template <class T = VTNode>
    static T& CreateNode(std::string_view name, std::string_view fallback, Object* parent = nullptr);
    static VTNode& Create(std::string_view name = {}, Object* parent = nullptr) {
        return CreateNode<VTNode>(name, "VTNode", parent);
    }

    int NodeTag() const { return _nodeTag; }
    void SetNodeTag(int tag) { _nodeTag = tag; }

    virtual bool IsHidden() const { return !GetObject().ActiveInHierarchy(); }
    virtual bool Active() const { return GetObject().ActiveSelf(); }
    virtual void SetActive(bool active) { GetObject().SetActive(active); }

    virtual glm::vec2 ContentSize() const { return _contentSize; }
    virtual void SetContentSize(glm::vec2 size) { _contentSize = size; }
    float ContentWidth() const { return ContentSize().x; }
    float ContentHeight() const { return ContentSize().y; }

    // Layout rectangle reads are zero and writes are ignored on a world-space object.
    bool HasLayoutRect() const { return GetObject().HasRect(); }
    virtual float Width() const { return GetObject().SizeDelta().x; }
    virtual void SetWidth(float width);
    virtual float Height() const { return GetObject().SizeDelta().y; }
    virtual void SetHeight(float height);
    virtual glm::vec2 Position2D() const { return GetObject().LocalPosition2D(); }
    virtual void SetPosition2D(glm::vec2 position) { GetObject().SetLocalPosition2D(position); }
    virtual float PositionX() const { return Position2D().x; }
    virtual void SetPositionX(float x) { SetPosition2D({x, Position2D().y}); }
    virtual float PositionY() const { return Position2D().y; }
    virtual void SetPositionY(float y) { SetPosition2D({Position2D().x, y}); }
    virtual glm::vec2 AnchoredPosition() const { return GetObject().AnchoredPosition(); }
    virtual void SetAnchoredPosition(glm::vec2 position);
    float AnchoredPositionX() const { return AnchoredPosition().x; }
    void SetAnchoredPositionX(float x) { SetAnchoredPosition({x, AnchoredPosition().y}); }
    float AnchoredPositionY() const { return AnchoredPosition().y; }
    void SetAnchoredPositionY(float y) { SetAnchoredPosition({AnchoredPosition().x, y}); }
    virtual glm::vec2 AnchorMin() const { return GetObject().AnchorMin(); }
    virtual void SetAnchorMin(glm::vec2 anchor);
    virtual glm::vec2 AnchorMax() const { return GetObject().AnchorMax(); }
    virtual void SetAnchorMax(glm::vec2 anchor);
    virtual glm::vec2 Pivot() const { return GetObject().Pivot(); }
    virtual void SetPivot(glm::vec2 pivot);
    float PivotX() const { return Pivot().x; }
    void SetPivotX(float x) { SetPivot({x, Pivot().y}); }
    float PivotY() const { return Pivot().y; }
    void SetPivotY(float y) { SetPivot({Pivot().x, y}); }
    // Left and bottom are offset min; right and top are offset max negated (inwards is positive).
    float OffsetLeft() const;
    void SetOffsetLeft(float value);
    float OffsetBottom() const;
    void SetOffsetBottom(float value);
    float OffsetRight() const;
    void SetOffsetRight(float value);
    float OffsetTop() const;
    void SetOffsetTop(float value);

    virtual glm::vec2 Scale2D() const { return glm::vec2(GetObject().LocalScale()); }
    virtual void SetScale2D(glm::vec2 scale) { GetObject().SetLocalScale2D(scale); }
    void SetScale2D(float scale) { SetScale2D(glm::vec2(scale)); }
    float ScaleX() const { return Scale2D().x; }
    void SetScaleX(float x);
    float ScaleY() const { return Scale2D().y; }
    void SetScaleY(float y);
    virtual void SetScale(float scale);
    // Degrees about z; reads are in [0, 360).
    virtual float Rotation2D() const;
    virtual void SetRotation2D(float degrees) { GetObject().SetRotation(degrees); }

    // The alpha of the node's opacity group, which is added on first use.
    virtual float Opacity() const;
    virtual void SetOpacity(float opacity);
    OpacityGroup& GetOpacityGroup() const;
    lb::SortGroup& GetSortGroup() const;
    virtual void SetSortingLayerName(std::string_view layer);
    virtual void SetOrder(int order);
    void SetSortingOrder(std::string_view layer, int order) {
        SetSortingLayerName(layer);
        SetOrder(order);
    }

    // Destroys every child at the end of the frame; until then they are still in the tree.
    void RemoveAllChildren();
    // Stops the tweens that move the node or fade its opacity group, where they are.
    virtual void StopAllActions();
    void OnDestroy() override { StopAllActions(); }

  protected:
    // The opacity group only when one was already asked for.
    OpacityGroup* CachedOpacityGroup() const { return _opacityGroup.Get(); }

  private:
    glm::vec2 _contentSize{0.0f};
    int _nodeTag = 0;
    mutable Handle<OpacityGroup> _opacityGroup;
    mutable Handle<lb::SortGroup> _sortGroup;
};

template <class T>
T& VTNode::CreateNode(std::string_view name, std::string_view fallback, Object* parent) {
    World& world = World::Instance();
    Object& object = world.CreateObject(std::string(name.empty() ? fallback : name), parent);
    return object.Add<T>();
}

// Float comparisons with the engine's tolerance.
struct VTNumber {
    static bool IsFloatEqual(float a, float b);
    static int IntValue(bool value) { return value ? 1 : 0; }
};

// Stops and restarts everything that runs on scaled game time; real-time work goes on.
struct VTAnimationUtil {
    static void PauseAnimtion();
    static void ResumeAnimation();
};

}  // namespace lb
