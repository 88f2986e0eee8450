#pragma once
// A small kit over the engine's scroll view: drag and touch-end callbacks for paging owners, and a list
// whose content lines its entries up in a row and shows only the entries that lie in view.

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/ScrollView.h"
#include "framework/ui/VTNode.h"

namespace lb::list {

// An entry of a scroll list.
class IScrollListItem {
  public:
    virtual ~IScrollListItem() = default;
    virtual Object& LayoutRect() = 0;
    virtual glm::vec2 Size() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

// The plain entry: hides by deactivating itself.
class ScrollListItem : public VTNode, public IScrollListItem {
  public:
    Object& LayoutRect() override { return GetObject(); }
    glm::vec2 Size() const override { return GetObject().SizeDelta(); }
    void Show() override;
    void Hide() override;
};

// The engine's scroll view, telling its owner when a drag begins and ends and when the touch lifts.
class ScrollView : public lb::ScrollView {
  public:
    std::function<void(PointerEvent&)> OnScrollBeginDrag;
    std::function<void(PointerEvent&)> OnScrollEndDrag;
    // The flag tells whether the touch dragged.
    std::function<void(PointerEvent&, bool)> OnScrollEndTouch;

    bool IsDragging() const { return _isDragging; }
    void SetIsDragging(bool dragging) { _isDragging = dragging; }

    void OnPointerDown(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;

  private:
    bool _isDragging = false;
};

class ScrollList;

// The list's content: its entries one after another with a gap and head and tail paddings.
class ScrollListContent : public VTNode {
  public:
    ScrollList* List() const;
    void SetList(ScrollList* list);
    float Space() const { return _space; }
    void SetSpace(float space) { _space = space; }
    float PaddingHead() const { return _paddingHead; }
    void SetPaddingHead(float padding) { _paddingHead = padding; }
    float PaddingTail() const { return _paddingTail; }
    void SetPaddingTail(float padding) { _paddingTail = padding; }
    // The margin beyond each edge of the view within which entries stay shown.
    float Sensitive() const { return _sensitive; }
    void SetSensitive(float margin) { _sensitive = margin; }
    const std::vector<IScrollListItem*>& Items() const { return _items; }
    bool IsHorizontal() const;

    void ResetItem();
    void CheckItemActiveHorizontal(float viewEdgeMin, float viewEdgeMax);

  private:
    Handle<ScrollList> _list;
    float _space = 0.0f;
    float _paddingHead = 0.0f;
    float _paddingTail = 0.0f;
    float _sensitive = 5.0f;
    std::vector<IScrollListItem*> _items;
};

class ScrollList : public ScrollView {
  public:
    ScrollListContent* Content() const { return _listContent.Get(); }
    void SetContent(ScrollListContent* content) { _listContent = content; }
    Object& LayoutRect() const { return GetObject(); }

    // Called by the owner once the entries are in the content.
    void Init();
    void OnScroll1(glm::vec2 normalized);
    void ResetItem();

  private:
    Handle<ScrollListContent> _listContent;
};

}  // namespace lb::list
