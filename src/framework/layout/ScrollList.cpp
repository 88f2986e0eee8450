/*
 * Reports drags and touches of a scroll view to its owner, and lines up the entries of a list and
 * hides those out of view. The owner fills the content, calls Init to tie list and content
 * together, and calls ResetItem to measure and place the entries. From then on each scroll change
 * reaches OnScroll1, which turns the scroll value into a visible span and has the content show or
 * hide its entries. That last step applies to horizontal lists.
 */
#include "framework/layout/ScrollList.h"

#include "engine/core/Diagnostics.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

namespace lb::list {

void ScrollListItem::Show() {
    // Every scroll change calls this for the entries in view, so the check spares them a repeated
    // activation.
    if (!Active()) {
        SetActive(true);
    }
}

void ScrollListItem::Hide() {
    if (Active()) {
        SetActive(false);
    }
}

// The engine reports only the primary button (a finger or the left mouse button) to pointer handlers, so
// every pointer event here is a primary one.
void ScrollView::OnPointerDown(PointerEvent&) {
    // A touch takes over at once: both the remaining glide and any tween running on this view end
    // here.
    StopMovement();
    KillTweens(this);
}

void ScrollView::OnBeginDrag(PointerEvent& event) {
    lb::ScrollView::OnBeginDrag(event);
    // On an inactive or disabled view the drag is not reported and the flag stays as it was.
    if (!GetObject().ActiveInHierarchy() || !Enabled()) {
        return;
    }
    _isDragging = true;
    if (OnScrollBeginDrag) {
        OnScrollBeginDrag(event);
    }
}

void ScrollView::OnEndDrag(PointerEvent& event) {
    lb::ScrollView::OnEndDrag(event);
    // Cleared before the callback, so an owner that asks IsDragging there already gets false.
    _isDragging = false;
    if (OnScrollEndDrag) {
        OnScrollEndDrag(event);
    }
}

void ScrollView::OnPointerUp(PointerEvent& event) {
    // The release comes before the end of the drag, so the flag still tells whether this touch dragged.
    lb::ScrollView::OnEndDrag(event);
    // The engine's end of drag was called directly above, because this class's own OnEndDrag would
    // have cleared the flag passed here.
    if (OnScrollEndTouch) {
        OnScrollEndTouch(event, _isDragging);
    }
}

ScrollList* ScrollListContent::List() const {
    return _list.Get();
}

void ScrollListContent::SetList(ScrollList* list) {
    _list = list;
}

bool ScrollListContent::IsHorizontal() const {
    const ScrollList* list = _list.Get();
    return list && list->Horizontal();
}

void ScrollListContent::ResetItem() {
    // The list holds plain pointers, so this has to run again whenever entries are added or
    // destroyed.
    _items.clear();
    const bool horizontal = IsHorizontal();
    Object& content = GetObject();
    float p = _paddingHead;
    for (std::size_t i = 0; i < content.ChildCount(); ++i) {
        Object& child = content.Child(i);
        IScrollListItem* item = nullptr;
        for (std::size_t c = 0; c < child.ComponentCount() && !item; ++c) {
            item = dynamic_cast<IScrollListItem*>(&child.ComponentAt(c));
        }
        if (!item) {
            Diagnostics::Log(LogLevel::Warning, "ScrollListContent's child need IScrollListItem");
            continue;
        }
        // The gap goes before every entry but the first, so a skipped child adds none.
        if (!_items.empty()) {
            p += _space;
        }
        _items.push_back(item);
        const glm::vec2 size = item->Size();
        if (horizontal) {
            const glm::vec2 pivot = child.Pivot();
            // The position is that of the pivot. With a head of 10, a gap of 5 and two entries 100
            // wide with centred pivots, x becomes 60 and 165.
            child.SetLocalPosition({p + size.x * pivot.x, -(size.y * pivot.y), 0.0f});
            p += size.x;
        } else {
            child.SetLocalPosition({0.0f, p, 0.0f});
            p += size.y;
        }
    }
    const float total = p + _paddingTail;
    const glm::vec2 current = content.SizeDelta();
    content.SetSizeDelta(horizontal ? glm::vec2(total, current.y) : glm::vec2(current.x, total));
    // Moves the origin from the row's start to its middle, which OnScroll1 counts on. In the
    // example above, with a tail of 10, the total is 225 and the entries end at -52.5 and 52.5.
    for (std::size_t i = 0; i < content.ChildCount(); ++i) {
        Object& child = content.Child(i);
        const glm::vec3 at = child.LocalPosition();
        child.SetLocalPosition({at.x - total / 2.0f, at.y, 0.0f});
    }
}

void ScrollListContent::CheckItemActiveHorizontal(float viewEdgeMin, float viewEdgeMax) {
    for (IScrollListItem* item : _items) {
        const Object& rect = item->LayoutRect();
        const Rect local = rect.LocalRect();
        const float left = rect.AnchoredPosition().x + local.min.x;
        const float right = rect.AnchoredPosition().x + local.max.x;
        // Touching the widened span is not enough: with a right edge of 100 and a margin of 5, an
        // entry starting at 104 shows and one at 105 hides.
        if (left < viewEdgeMax + _sensitive && right > viewEdgeMin - _sensitive) {
            item->Show();
        } else {
            item->Hide();
        }
    }
}

void ScrollList::Init() {
    if (Object* content = lb::ScrollView::Content()) {
        ScrollListContent& listContent = content->GetOrAdd<ScrollListContent>();
        _listContent = &listContent;
        // A content that already names a list keeps it.
        if (!listContent.List()) {
            listContent.SetList(this);
        }
    }
    OnValueChanged.Add(this, &ScrollList::OnScroll1);
}

void ScrollList::OnScroll1(glm::vec2 normalized) {
    ScrollListContent* content = _listContent.Get();
    if (!content || !Horizontal()) {
        return;
    }
    const float view = GetObject().SizeDelta().x;
    const float width = content->GetObject().SizeDelta().x;
    // Measured from the content's middle. A width of 1000 and a view of 200 give -500 to -300 at
    // value 0, -100 to 100 at 0.5 and 300 to 500 at 1.
    const float min = normalized.x * (width - view) - width / 2.0f;
    content->CheckItemActiveHorizontal(min, min + view);
}

void ScrollList::ResetItem() {
    if (ScrollListContent* content = _listContent.Get()) {
        content->ResetItem();
    }
}

namespace {

const ComponentRegistrar<ScrollListItem> kScrollListItem("ScrollListItem");
const ComponentRegistrar<ScrollListContent> kScrollListContent(
    "ScrollListContent", [](ComponentFields<ScrollListContent>& f) {
        f.Field("space", &ScrollListContent::SetSpace)
            .Field("paddingHead", &ScrollListContent::SetPaddingHead)
            .Field("paddingTail", &ScrollListContent::SetPaddingTail)
            .Field("sensitive", &ScrollListContent::SetSensitive);
    });

}  // namespace

}  // namespace lb::list
