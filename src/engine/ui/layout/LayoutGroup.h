#pragma once

#include "engine/ui/layout/RectTransform.h"

namespace engine {

enum class LayoutDirection { Horizontal, Vertical, Grid };

/// Which sides of a rectangle are made to fit what it holds.
enum class SizeFit { None, Width, Height, Both };

/// `size` with the sides that `fit` names taken from `wanted`.
Vec2 FittedSize(Vec2 size, Vec2 wanted, SizeFit fit);

/// Lines up the active children that have a `RectTransform`, left to right and top to bottom, at their own sizes.
class LayoutGroup final : public UiElement {
public:
    static void Describe(Schema<LayoutGroup>& schema);

private:
    struct Row {
        std::span<RectTransform* const> cells;
        Vec2 size;
    };

    void Arrange() override;
    void GatherRows();

    LayoutDirection _direction = LayoutDirection::Horizontal;
    int _columns = 3;                 ///< Of a grid.
    Vec2 _spacing;                    ///< Units between neighbours.
    Vec2 _padding;                    ///< Units kept free at the sides, and at the top and bottom.
    Anchor _align = Anchor::Center;   ///< Where the children gather, and how they line up across the direction.
    SizeFit _resize = SizeFit::None;  ///< Wraps its own rectangle around the children.

    std::vector<RectTransform*> _cells;
    std::vector<Row> _rows;
};

}  // namespace engine
