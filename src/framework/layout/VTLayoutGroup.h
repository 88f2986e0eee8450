#pragma once
// Grids of list entries: each item rectangle sits in a fixed-size cell of a grid that grows in one
// direction; the group sizes itself to the grid and tells where an item is for scrolling to it.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Handle.h"
#include "framework/ui/VTNode.h"

namespace lb {

// Vertical: the columns are fixed and rows grow downward; Horizontal: the rows are fixed and columns grow rightward.
enum class LayoutDirection : std::uint8_t { Vertical = 0, Horizontal = 1 };

// One cell of a layout group, holding one item centred in it.
class VTLayoutItem : public VTNode {
  public:
    static VTLayoutItem& Create(Object* parent = nullptr);

    int Row() const { return _row; }
    int Col() const { return _col; }
    Object* Item() const { return _item.Get(); }

    void Init(int row, int col, glm::vec2 size, Object* item);
    void SetAnchor(glm::vec2 point);
    void SetSize(glm::vec2 size);
    void SetItemAnchor(glm::vec2 point);
    void SetItemPivot(glm::vec2 point);

  private:
    int _row = -1;
    int _col = -1;
    Handle<Object> _item;
};

struct LayoutPadding {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

class VTLayoutGroup : public VTNode {
  public:
    int TotalRowNumber() const { return _totalRowNumber; }
    int TotalColNumber() const { return _totalColNumber; }
    int TotalItemNumber() const { return static_cast<int>(_items.size()); }
    const std::vector<Handle<VTLayoutItem>>& Items() const { return _items; }

    // Template settings.
    void SetPadding(LayoutPadding padding) { _padding = padding; }
    LayoutPadding Padding() const { return _padding; }
    void SetPaddingValues(glm::vec4 leftRightTopBottom);
    void SetHorizontal(bool horizontal) {
        _layoutDirection = horizontal ? LayoutDirection::Horizontal : LayoutDirection::Vertical;
    }
    void SetLayoutDirection(LayoutDirection direction) { _layoutDirection = direction; }
    LayoutDirection Direction() const { return _layoutDirection; }
    void SetColumnsLimit(int limit) { _columnsLimit = limit; }
    void SetRowsLimit(int limit) { _rowsLimit = limit; }
    void SetCellSize(glm::vec2 size) { _cellSize = size; }
    glm::vec2 CellSize() const { return _cellSize; }
    void SetSpacing(glm::vec2 spacing) { _spacing = spacing; }
    glm::vec2 Spacing() const { return _spacing; }

    void StartLayout(const std::vector<Object*>* items);
    void StartLayout(const std::vector<Object*>& items) { StartLayout(&items); }
    void StartEmptyLayout();
    void AddToExistingLayout(Object* item);
    // The row limit (Horizontal) or the column limit (Vertical), used from the next sizing on.
    void SetLimit(int count);

    // Scroll targets, measured from the group's top-left corner with y downward; (0, 0) when none.
    glm::vec2 GetTargetPositionInLayout(const Object* item) const;
    glm::vec2 GetTargetPositionInLayout(int index) const;
    glm::vec2 GetTargetPositionInLayout(int row, int col) const;
    // The (column, row) of the cell at the group's current scroll offset.
    glm::ivec2 GetCurrentItemIndexInLayout() const;

    void ClearLayoutGroup();
    void RemoveAllChildren();
    // Lays out a new list, keeping the objects of the items that stay.
    void Reload(const std::vector<Object*>* items);
    void Reload(const std::vector<Object*>& items) { Reload(&items); }

  private:
    void SizeGrid(int count);
    void AddItem(Object* item);
    glm::vec2 TargetOf(const VTLayoutItem& cell) const;
    void ReleaseDroppedCells();
    void Problem(const char* what) const;

    LayoutPadding _padding;
    LayoutDirection _layoutDirection = LayoutDirection::Vertical;
    int _columnsLimit = 1;
    int _rowsLimit = 1;
    glm::vec2 _cellSize{100.0f, 100.0f};
    glm::vec2 _spacing{0.0f};
    int _totalRowNumber = 0;
    int _totalColNumber = 0;
    std::vector<Handle<VTLayoutItem>> _items;
    // Cells that a reload dropped, hiding their items until the next layout releases them.
    std::vector<Handle<Object>> _droppedCells;
};

// Shrinks its object's scale so that the rectangle stays within a width and a height (0 or less: no limit).
class VTContentSizeFitter : public Component {
  public:
    float PerfectWidth() const { return _perfectWidth; }
    void SetPerfectWidth(float width);
    float PerfectHeight() const { return _perfectHeight; }
    void SetPerfectHeight(float height);

    // Applies the limits to the rectangle's current size.
    void Fit();
    void LateUpdate(float) override;

  private:
    float _perfectWidth = 0.0f;
    float _perfectHeight = 0.0f;
    glm::vec2 _fittedSize{-1.0f};
};

}  // namespace lb
