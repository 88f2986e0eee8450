/*
 * Computes the rectangles of a group's children and writes them straight into the child objects.
 * Both Rebuild methods follow the same path: gather the children that count, measure the content,
 * resize the group if it fits its content, then spread the leftover space by the alignment and
 * hand each slot to Place. The resize has to come before the leftover space is measured, because
 * that space is read back from the group's size.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace lb {
namespace {

// Tests the child's own active flag, not that of its parents. The loop goes by index over the live
// child list, so a visitor must not add or remove children.
template <class F>
void ForEachLaidOut(Object& group, F&& visit) {
    for (std::size_t i = 0; i < group.ChildCount(); ++i) {
        Object& child = group.Child(i);
        if (child.ActiveSelf() && child.HasRect()) {
            visit(child);
        }
    }
}

}  // namespace

void LayoutGroup::SetDirty() {
    // An inactive group queues nothing, since OnEnable rebuilds it anyway.
    if (_dirtyQueued || !GetObject().ActiveInHierarchy()) {
        return;
    }
    _dirtyQueued = true;
    GetWorld().Timers().EndOfFrame(this, [this] {
        // Cleared before Rebuild, so a SetDirty made during the rebuild queues another one instead
        // of being lost.
        _dirtyQueued = false;
        Rebuild();
    });
}

void LayoutGroup::Place(Object& child, glm::vec2 topLeft, glm::vec2 size) {
    child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    child.SetSizeDelta(size);
    const glm::vec2 pivot = child.Pivot();
    // Turns a y-down corner into a y-up pivot position: corner (10, 20), size (100, 40) and a
    // centred pivot give (60, -40).
    child.SetAnchoredPosition({topLeft.x + size.x * pivot.x, -(topLeft.y + size.y * (1.0f - pivot.y))});
}

glm::vec2 LayoutGroup::AlignmentFactors() const {
    // Relies on the enum running row by row, three to a row: MiddleRight is 5, giving x = 1 and y
    // = 0.5.
    const int index = static_cast<int>(_alignment);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

void LinearLayout::Rebuild() {
    Object& group = GetObject();
    group.EnsureRect();
    const int axis = _horizontal ? 0 : 1;
    const int cross = 1 - axis;
    std::vector<Object*> children;
    ForEachLaidOut(group, [&](Object& c) { children.push_back(&c); });
    if (_reverse) {
        std::reverse(children.begin(), children.end());
    }
    float length = 0.0f;
    float thickness = 0.0f;
    for (Object* c : children) {
        const glm::vec2 size = c->Size();
        length += size[axis];
        thickness = std::max(thickness, size[cross]);
    }
    if (!children.empty()) {
        length += _spacing * static_cast<float>(children.size() - 1);
    }
    const glm::vec2 before{_padding.left, _padding.top};
    const glm::vec2 after{_padding.right, _padding.bottom};
    if (_fit) {
        glm::vec2 size = group.Size();
        size[axis] = length + before[axis] + after[axis];
        // When the children take their cross size from the group, fitting the group to them would
        // be circular, so that side stays as it is.
        if (!_controlCross) {
            size[cross] = thickness + before[cross] + after[cross];
        }
        group.SetSize(size);
    }
    const glm::vec2 inner = group.Size() - before - after;
    const glm::vec2 align = AlignmentFactors();
    // With 300 inside, 170 of content, a left padding of 20 and centring, the first child starts
    // at 85. Content that is too long makes the difference negative and, when centred, sticks out
    // equally at both ends.
    float cursor = before[axis] + (inner[axis] - length) * align[axis];
    for (Object* c : children) {
        glm::vec2 size = c->Size();
        if (_controlCross) {
            size[cross] = inner[cross];
        }
        glm::vec2 topLeft;
        topLeft[axis] = cursor;
        topLeft[cross] = before[cross] + (inner[cross] - size[cross]) * align[cross];
        Place(*c, topLeft, size);
        cursor += size[axis] + _spacing;
    }
}

void GridLayout::Rebuild() {
    Object& group = GetObject();
    group.EnsureRect();
    std::vector<Object*> children;
    ForEachLaidOut(group, [&](Object& c) { children.push_back(&c); });
    const int n = static_cast<int>(children.size());
    const glm::vec2 inner = group.Size() - glm::vec2(_padding.left + _padding.right, _padding.top + _padding.bottom);
    if (_constraint == GridConstraint::FixedColumns) {
        _columns = _count;
        // Division rounded up: 7 children in 3 columns take 3 rows. The setter keeps the count at
        // 1 or more, so the divisor is never zero.
        _rows = (n + _columns - 1) / _columns;
    } else if (_constraint == GridConstraint::FixedRows) {
        _rows = _count;
        _columns = (n + _rows - 1) / _rows;
    } else {
        // As many columns as fit the width.
        _columns = std::max(1, static_cast<int>(std::floor((inner.x + _spacing.x) / (_cell.x + _spacing.x))));
        _rows = (n + _columns - 1) / _columns;
    }
    if (n == 0) {
        // An empty grid keeps its fixed count on the constrained side, so a fitted group holds
        // that width or height.
        _rows = _constraint == GridConstraint::FixedRows ? _count : 0;
        _columns = _constraint == GridConstraint::FixedColumns ? _count : 0;
    }
    const glm::vec2 content{
        _columns > 0 ? _cell.x * static_cast<float>(_columns) + _spacing.x * static_cast<float>(_columns - 1) : 0.0f,
        _rows > 0 ? _cell.y * static_cast<float>(_rows) + _spacing.y * static_cast<float>(_rows - 1) : 0.0f};
    if (_fit) {
        group.SetSize(content + glm::vec2(_padding.left + _padding.right, _padding.top + _padding.bottom));
    }
    const glm::vec2 free =
        group.Size() - glm::vec2(_padding.left + _padding.right, _padding.top + _padding.bottom) - content;
    const glm::vec2 start = glm::vec2(_padding.left, _padding.top) + free * AlignmentFactors();
    for (int k = 0; k < n; ++k) {
        const bool columnsFirst = _columnsFirst;
        // With 3 rows filled by column, child 5 lands in column 1, row 2; with 3 columns filled by
        // row, it lands in column 2, row 1.
        const int column = columnsFirst ? k / std::max(1, _rows) : k % std::max(1, _columns);
        const int row = columnsFirst ? k % std::max(1, _rows) : k / std::max(1, _columns);
        const glm::vec2 topLeft =
            start + glm::vec2(static_cast<float>(column), static_cast<float>(row)) * (_cell + _spacing);
        Place(*children[k], topLeft, _cell);
    }
}

}  // namespace lb
