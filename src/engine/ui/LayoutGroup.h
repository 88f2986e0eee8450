#pragma once
// Lays out the active children that have layout rectangles: in a row, in a column, or in a grid. A layout
// is rebuilt at once when asked (Rebuild), when it is enabled, and at the end of a frame in which it was
// marked dirty. Children are anchored at the group's top-left corner.

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

namespace lb {

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

enum class Alignment : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class LayoutGroup : public Component {
  public:
    void OnEnable() override { Rebuild(); }
    // Lays the children out now.
    virtual void Rebuild() = 0;
    // Lays them out at the end of this frame (once, however often it is asked).
    void SetDirty();

    Padding GetPadding() const { return _padding; }
    void SetPadding(Padding padding) { _padding = padding; }
    void SetPaddingAll(float all) { _padding = {all, all, all, all}; }
    Alignment ChildAlignment() const { return _alignment; }
    void SetChildAlignment(Alignment alignment) { _alignment = alignment; }
    // The group takes the size of its content along its axes.
    bool FitsContent() const { return _fit; }
    void SetFitsContent(bool fit) { _fit = fit; }

  protected:
    // Places a child so that its rectangle fills a slot given from the group's top-left corner (y down).
    static void Place(Object& child, glm::vec2 slotTopLeft, glm::vec2 size);
    glm::vec2 AlignmentFactors() const;  // 0..1 along x (left to right) and y (top to bottom)

    Padding _padding;
    Alignment _alignment = Alignment::UpperLeft;
    bool _fit = false;

  private:
    bool _dirtyQueued = false;
};

// A row (horizontal) or a column (vertical).
class LinearLayout : public LayoutGroup {
  public:
    explicit LinearLayout(bool horizontal = true) : _horizontal(horizontal) {}
    void Rebuild() override;

    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    // Children get the group's size across the axis.
    bool ControlsCrossSize() const { return _controlCross; }
    void SetControlsCrossSize(bool control) { _controlCross = control; }
    bool IsHorizontal() const { return _horizontal; }
    void SetHorizontal(bool horizontal) { _horizontal = horizontal; }
    bool Reversed() const { return _reverse; }
    void SetReversed(bool reverse) { _reverse = reverse; }

  private:
    bool _horizontal;
    float _spacing = 0.0f;
    bool _controlCross = false;
    bool _reverse = false;
};

class HorizontalLayout final : public LinearLayout {
  public:
    HorizontalLayout() : LinearLayout(true) {}
};

class VerticalLayout final : public LinearLayout {
  public:
    VerticalLayout() : LinearLayout(false) {}
};

enum class GridConstraint : std::uint8_t { Flexible, FixedColumns, FixedRows };

// Cells of one size, filled row by row (or column by column).
class GridLayout final : public LayoutGroup {
  public:
    void Rebuild() override;

    glm::vec2 CellSize() const { return _cell; }
    void SetCellSize(glm::vec2 size) { _cell = size; }
    glm::vec2 Spacing() const { return _spacing; }
    void SetSpacing(glm::vec2 spacing) { _spacing = spacing; }
    GridConstraint Constraint() const { return _constraint; }
    void SetConstraint(GridConstraint constraint) { _constraint = constraint; }
    int ConstraintCount() const { return _count; }
    void SetConstraintCount(int count) { _count = count < 1 ? 1 : count; }
    // True: fill a column before moving right.
    bool FillsColumnsFirst() const { return _columnsFirst; }
    void SetFillsColumnsFirst(bool columnsFirst) { _columnsFirst = columnsFirst; }
    int Columns() const { return _columns; }
    int Rows() const { return _rows; }

  private:
    glm::vec2 _cell{100.0f};
    glm::vec2 _spacing{0.0f};
    GridConstraint _constraint = GridConstraint::Flexible;
    int _count = 1;
    bool _columnsFirst = false;
    int _columns = 0;
    int _rows = 0;
};

}  // namespace lb
