/*
 * Arranges items in a grid of equal cells and shrinks oversized rectangles to a limit.
 * StartLayout, AddToExistingLayout and Reload first let SizeGrid work out rows, columns and the
 * group's size, then AddItem wraps each item in a cell and places it. The order in which cells are
 * added is their index, and the lookups that give scroll targets depend on it. Reload keeps the
 * items that remain and only hides the dropped cells until a later reload or clear releases them.
 * VTContentSizeFitter works by itself and rescales its object when the size changes.
 */
#include "framework/layout/VTLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Diagnostics.h"
#include "engine/template/ComponentRegistry.h"

namespace lb {

VTLayoutItem& VTLayoutItem::Create(Object* parent) {
    VTLayoutItem& cell = CreateNode<VTLayoutItem>("VTLayoutItem", "VTLayoutItem", parent);
    cell.GetObject().EnsureRect();
    return cell;
}

void VTLayoutItem::Init(int row, int col, glm::vec2 size, Object* item) {
    _row = row;
    _col = col;
    if (item) {
        // The item is stored before the anchor and pivot calls below, which act on it and do
        // nothing for an empty cell.
        _item = item;
        item->SetParent(&GetObject(), false);
    }
    // The cell hangs from the group's top left corner, so it stays in place when the group grows
    // to the right or downwards.
    SetAnchor({0.0f, 1.0f});
    SetSize(size);
    SetItemAnchor({0.5f, 0.5f});
    SetItemPivot({0.5f, 0.5f});
}

void VTLayoutItem::SetAnchor(glm::vec2 point) {
    GetObject().SetAnchors(point, point);
}

void VTLayoutItem::SetSize(glm::vec2 size) {
    SetWidth(size.x);
    SetHeight(size.y);
}

void VTLayoutItem::SetItemAnchor(glm::vec2 point) {
    if (Object* item = _item.Get()) {
        item->EnsureRect();
        item->SetAnchors(point, point);
        // Together with the centred pivot from Init, this puts the item in the middle of its cell.
        item->SetAnchoredPosition({0.0f, 0.0f});
    }
}

void VTLayoutItem::SetItemPivot(glm::vec2 point) {
    if (Object* item = _item.Get()) {
        item->EnsureRect();
        item->SetPivot(point);
    }
}

void VTLayoutGroup::SizeGrid(int count) {
    // A limit below 1 would divide by zero; it counts as 1.
    count = std::max(0, count);
    if (_layoutDirection == LayoutDirection::Horizontal) {
        _totalRowNumber = std::max(1, _rowsLimit);
        // Division rounded up: 7 items in 3 rows give (7 + 2) / 3 = 3 columns. No items give 0
        // columns, and the width is then the padding alone.
        _totalColNumber = (count + _totalRowNumber - 1) / _totalRowNumber;
    } else {
        _totalColNumber = std::max(1, _columnsLimit);
        _totalRowNumber = (count + _totalColNumber - 1) / _totalColNumber;
    }
    // There is one gap fewer than cells, and none for 0 cells. Three columns of 100 with spacing
    // 10 and padding 5 on both sides make 300 + 10 + 20 = 330.
    const auto gaps = [](int n) { return static_cast<float>(std::max(0, n - 1)); };
    const float width = _cellSize.x * static_cast<float>(_totalColNumber) +
                        static_cast<float>(_padding.left + _padding.right) + _spacing.x * gaps(_totalColNumber);
    const float height = _cellSize.y * static_cast<float>(_totalRowNumber) +
                         static_cast<float>(_padding.top + _padding.bottom) + _spacing.y * gaps(_totalRowNumber);
    GetObject().EnsureRect();
    SetWidth(width);
    SetHeight(height);
}

void VTLayoutGroup::AddItem(Object* item) {
    // The count before this item is its index. SizeGrid must have run already, as it makes the
    // divisor used below at least 1.
    const int k = TotalItemNumber();
    int row = 0;
    int col = 0;
    if (_layoutDirection == LayoutDirection::Horizontal) {
        // Horizontal grids fill one column from top to bottom before the next: with 3 rows, index
        // 4 lands in column 1, row 1. Vertical grids fill row by row.
        col = k / _totalRowNumber;
        row = k % _totalRowNumber;
    } else {
        col = k % _totalColNumber;
        row = k / _totalColNumber;
    }
    VTLayoutItem& cell = VTLayoutItem::Create();
    cell.Init(row, col, _cellSize, item);
    cell.GetObject().SetParent(&GetObject(), false);
    // This is the cell's centre. Column 1 with cells of 100, spacing 10 and left padding 5 gives 5
    // + 110 + 50 = 165.
    const float x =
        static_cast<float>(_padding.left) + static_cast<float>(col) * (_cellSize.x + _spacing.x) + _cellSize.x / 2.0f;
    const float y =
        static_cast<float>(_padding.top) + static_cast<float>(row) * (_cellSize.y + _spacing.y) + _cellSize.y / 2.0f;
    // Rows count downwards from the top while y grows upwards, hence the minus sign.
    cell.SetAnchoredPosition({x, -y});
    _items.emplace_back(&cell);
}

void VTLayoutGroup::StartLayout(const std::vector<Object*>* items) {
    if (!items) {
        return;
    }
    // The old cells are destroyed before the new ones are filled. Items that should carry over
    // belong in Reload, which takes them out of their cells first.
    ClearLayoutGroup();
    SizeGrid(static_cast<int>(items->size()));
    for (Object* item : *items) {
        AddItem(item);
    }
}

void VTLayoutGroup::StartEmptyLayout() {
    ClearLayoutGroup();
    SizeGrid(0);
}

void VTLayoutGroup::AddToExistingLayout(Object* item) {
    if (!item) {
        return;
    }
    // The new item is counted in before it is placed. Earlier cells need no move, since their row
    // and column follow from the limit and not from the count.
    SizeGrid(TotalItemNumber() + 1);
    AddItem(item);
}

void VTLayoutGroup::SetPaddingValues(glm::vec4 leftRightTopBottom) {
    const glm::vec4& p = leftRightTopBottom;
    // Fractions are dropped, so 7.9 becomes 7.
    _padding = {static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.z), static_cast<int>(p.w)};
}

void VTLayoutGroup::SetLimit(int count) {
    // The limit goes to the direction in force at this moment, so the direction has to be set
    // first. The grid follows with its next sizing.
    if (_layoutDirection == LayoutDirection::Horizontal) {
        _rowsLimit = count;
    } else {
        _columnsLimit = count;
    }
}

void VTLayoutGroup::Problem(const char* what) const {
    Diagnostics::Log(LogLevel::Error, "错误 ==> " + GetObject().Name() + what);
}

glm::vec2 VTLayoutGroup::TargetOf(const VTLayoutItem& cell) const {
    // One spacing short of the cell's placed centre; the lists' scrolling is tuned to it.
    const auto col = static_cast<float>(cell.Col());
    const auto row = static_cast<float>(cell.Row());
    // With cells of 100, spacing 10 and left padding 5, column 1 gives 5 + 100 + 0 + 50 = 155,
    // where AddItem placed it at 165. Here y is positive downwards.
    return {static_cast<float>(_padding.left) + col * _cellSize.x + (col - 1.0f) * _spacing.x + _cellSize.x / 2.0f,
            static_cast<float>(_padding.top) + row * _cellSize.y + (row - 1.0f) * _spacing.y + _cellSize.y / 2.0f};
}

glm::vec2 VTLayoutGroup::GetTargetPositionInLayout(const Object* item) const {
    if (!item) {
        Problem(" 挂载的VTLayoutGroup尝试得到滚动目标的位置，但未获得任何目标信息。");
        return {0.0f, 0.0f};
    }
    for (const auto& handle : _items) {
        if (const VTLayoutItem* cell = handle.Get(); cell && cell->Item() == item) {
            return TargetOf(*cell);
        }
    }
    // An item that is not in the grid gives zero without a log entry, unlike a null item.
    return {0.0f, 0.0f};
}

glm::vec2 VTLayoutGroup::GetTargetPositionInLayout(int index) const {
    if (index < 0 || index >= TotalItemNumber()) {
        Problem(" 挂载的VTLayoutGroup尝试得到滚动目标的位置，但传入的索引信息不符合规则。");
        return {0.0f, 0.0f};
    }
    const VTLayoutItem* cell = _items[static_cast<std::size_t>(index)].Get();
    return cell ? TargetOf(*cell) : glm::vec2(0.0f);
}

glm::vec2 VTLayoutGroup::GetTargetPositionInLayout(int row, int col) const {
    if (row < 0 || col < 0) {
        Problem(" 挂载的VTLayoutGroup尝试得到滚动目标的位置，但传入的row或col不符合规则。");
        return {0.0f, 0.0f};
    }
    // The reverse of the split in AddItem: in a vertical grid of 4 columns, row 2 and column 1
    // give index 9. The wider type keeps a huge row from overflowing the product.
    const long long index = _layoutDirection == LayoutDirection::Vertical
                                ? static_cast<long long>(row) * _totalColNumber + col
                                : static_cast<long long>(col) * _totalRowNumber + row;
    if (index >= TotalItemNumber()) {
        return {0.0f, 0.0f};
    }
    const VTLayoutItem* cell = _items[static_cast<std::size_t>(index)].Get();
    return cell ? TargetOf(*cell) : glm::vec2(0.0f);
}

glm::ivec2 VTLayoutGroup::GetCurrentItemIndexInLayout() const {
    // Both counts are at least 1 past this point, which keeps the upper bound of the clamp below
    // from falling under 0.
    if (_totalColNumber <= 0 || _totalRowNumber <= 0) {
        return {0, 0};
    }
    const glm::vec2 p = AnchoredPosition();
    // The whole cells in the offset, plus 1: one cell's offset gives index 2, which the lists expect.
    const auto index = [](float magnitude, float cell, int count) {
        // Also keeps a cell size of 0 out of the division.
        if (cell <= 0.0f || magnitude < cell) {
            return 0;
        }
        const double cells = std::floor(static_cast<double>(magnitude) / cell) + 1.0;
        // With cells of 100 and 10 columns, an offset of 99 gives 0, 100 gives 2 and 250 gives 3.
        // The clamp comes before the cast, so a huge offset ends at the last index.
        return static_cast<int>(std::clamp(cells, 0.0, static_cast<double>(count - 1)));
    };
    // The group's own position is the scroll offset. Later columns come into view as it moves
    // left, later rows as it moves up, so the opposite signs count as 0.
    const int col = p.x >= 0.0f ? 0 : index(std::fabs(p.x), _cellSize.x, _totalColNumber);
    const int row = p.y <= 0.0f ? 0 : index(std::fabs(p.y), _cellSize.y, _totalRowNumber);
    return {col, row};
}

void VTLayoutGroup::ReleaseDroppedCells() {
    for (const auto& cell : _droppedCells) {
        // A cell may be gone already or be waiting for its destruction; neither is destroyed
        // again.
        if (Object* o = cell.Get(); o && !o->IsDestroyRequested()) {
            o->Destroy();
        }
    }
    _droppedCells.clear();
}

void VTLayoutGroup::ClearLayoutGroup() {
    for (const auto& handle : _items) {
        if (VTLayoutItem* cell = handle.Get()) {
            cell->GetObject().DestroyNow();
        }
    }
    _items.clear();
    ReleaseDroppedCells();
}

void VTLayoutGroup::RemoveAllChildren() {
    VTNode::RemoveAllChildren();
    // The dropped cells are still children of the group, so the call above removes them too and
    // just the handles are left to clear.
    _items.clear();
    _droppedCells.clear();
}

void VTLayoutGroup::Reload(const std::vector<Object*>* items) {
    if (!items) {
        return;
    }
    // Cells dropped by the previous reload are released now, once; their items may have moved on since.
    ReleaseDroppedCells();
    SizeGrid(static_cast<int>(items->size()));
    for (const auto& handle : _items) {
        VTLayoutItem* cell = handle.Get();
        if (!cell) {
            continue;
        }
        Object* item = cell->Item();
        if (item && std::find(items->begin(), items->end(), item) != items->end()) {
            // A kept item moves to the group before its old cell is destroyed, so that it does not
            // go down with the cell. AddItem then puts it into a new one.
            item->SetParent(&GetObject(), false);
            cell->GetObject().Destroy();
        } else {
            // The cell of a dropped item is hidden with the item still inside, which leaves the
            // item alive until the next release. Empty cells take this path too.
            cell->GetObject().SetActive(false);
            _droppedCells.emplace_back(&cell->GetObject());
        }
    }
    _items.clear();
    for (Object* item : *items) {
        // A null entry still gets a cell and so leaves an empty place in the grid.
        AddItem(item);
    }
}

void VTContentSizeFitter::SetPerfectWidth(float width) {
    _perfectWidth = width;
    if (IsActiveAndEnabled()) {
        Fit();
    }
}

void VTContentSizeFitter::SetPerfectHeight(float height) {
    _perfectHeight = height;
    if (IsActiveAndEnabled()) {
        Fit();
    }
}

void VTContentSizeFitter::Fit() {
    Object& o = GetObject();
    // Noted before the early return, so LateUpdate does not call again each frame while both
    // limits are off.
    _fittedSize = o.SizeDelta();
    if (_perfectWidth <= 0.0f && _perfectHeight <= 0.0f) {
        return;
    }
    const glm::vec2 size = _fittedSize;
    const float fx = _perfectWidth > 0.0f && size.x > _perfectWidth ? std::min(1.0f, _perfectWidth / size.x) : 1.0f;
    const float fy = _perfectHeight > 0.0f && size.y > _perfectHeight ? std::min(1.0f, _perfectHeight / size.y) : 1.0f;
    // One factor for both directions keeps the proportions. A size of 400 by 300 with limits of
    // 200 each gives 0.5 and 0.67, so 0.5 is used. Smaller content keeps a factor of 1.
    const float factor = std::min(fx, fy);
    // The scale leaves the watched size as it is, so fitting does not trigger another fit.
    o.SetLocalScale({factor, factor, factor});
}

void VTContentSizeFitter::LateUpdate(float) {
    // The engine has no size-change notice, so the fitter watches its rectangle's size.
    if (GetObject().SizeDelta() != _fittedSize) {
        Fit();
    }
}

namespace {

const ComponentRegistrar<VTContentSizeFitter> kVTContentSizeFitter(
    "VTContentSizeFitter", [](ComponentFields<VTContentSizeFitter>& f) {
        f.Field("perfectWidth", &VTContentSizeFitter::SetPerfectWidth)
            .Field("perfectHeight", &VTContentSizeFitter::SetPerfectHeight);
    });

const ComponentRegistrar<VTLayoutGroup> kVTLayoutGroup("VTLayoutGroup", [](ComponentFields<VTLayoutGroup>& f) {
    f.Field("padding", &VTLayoutGroup::SetPaddingValues)
        .Field("horizontal", &VTLayoutGroup::SetHorizontal)
        .Field("columnsLimit", &VTLayoutGroup::SetColumnsLimit)
        .Field("rowsLimit", &VTLayoutGroup::SetRowsLimit)
        .Field("cellSize", &VTLayoutGroup::SetCellSize)
        .Field("spacing", &VTLayoutGroup::SetSpacing);
});

}  // namespace

}  // namespace lb
