/*
 * Places a group's children in rows at their own sizes and can wrap the group's rectangle around
 * them. Arrange has GatherRows collect and measure the cells, then resizes the group, and only
 * then reads its rectangle to position the cells. The rows hold spans into _cells, so that vector
 * must not change while they are in use.
 */
#include "engine/ui/layout/LayoutGroup.h"

namespace engine {

Vec2 FittedSize(Vec2 size, Vec2 wanted, SizeFit fit) {
    return {fit == SizeFit::Width || fit == SizeFit::Both ? wanted.x : size.x,
            fit == SizeFit::Height || fit == SizeFit::Both ? wanted.y : size.y};
}

void LayoutGroup::Describe(Schema<LayoutGroup>& schema) {
    schema.Field("direction", &LayoutGroup::_direction)
        .Field("columns", &LayoutGroup::_columns)
        .Field("spacing", &LayoutGroup::_spacing)
        .Field("padding", &LayoutGroup::_padding)
        .Field("align", &LayoutGroup::_align)
        .Field("resize", &LayoutGroup::_resize);
}

void LayoutGroup::Arrange() {
    GatherRows();
    // Starts at minus one gap because the loop adds a gap for each row: rows of 20 and 30 with a
    // gap of 5 give -5 + 25 + 35 = 55.
    Vec2 content(0.0f, _rows.empty() ? 0.0f : -_spacing.y);
    for (const Row& row : _rows) content = {Max(content.x, row.size.x), content.y + row.size.y + _spacing.y};

    if (const Ref<RectTransform> own = GetComponent<RectTransform>()) {
        own->SetSize(FittedSize(own->Size(), content + 2.0f * _padding, _resize));
    }

    const Rect rect = RectTransform::RectOf(Owner());
    const Vec2 align = AnchorArea(_align).Center();
    // The alignment splits the free space: a width of 100 with padding 10 and content 60 leaves
    // 20, so centring puts the corner 20 from the left.
    const Vec2 corner = rect.Min() + _padding + (rect.Size() - 2.0f * _padding - content) * align;
    float top = corner.y + content.y;
    for (const Row& row : _rows) {
        float left = corner.x + (content.x - row.size.x) * align.x;
        for (RectTransform* cell : row.cells) {
            const Vec2 size = cell->Size();
            cell->PlaceCorner({left, top - row.size.y + (row.size.y - size.y) * align.y});
            left += size.x + _spacing.x;
        }
        top -= row.size.y + _spacing.y;
    }
}

void LayoutGroup::GatherRows() {
    _cells.clear();
    for (const SceneObject* child : Owner().Children()) {
        const Ref<RectTransform> rect = child->GetComponent<RectTransform>();
        if (rect && child->IsActiveSelf()) _cells.push_back(rect);
    }

    // A grid needs at least 1, or the loop below would never advance. An empty horizontal group
    // gives 0, but then the loop does not run.
    const size_t perRow = _direction == LayoutDirection::Horizontal ? _cells.size()
                          : _direction == LayoutDirection::Vertical ? 1
                                                                    : Max(_columns, 1);
    _rows.clear();
    for (size_t first = 0; first < _cells.size(); first += perRow) {
        Row row{std::span(_cells).subspan(first, Min(perRow, _cells.size() - first)), {-_spacing.x, 0.0f}};
        for (const RectTransform* cell : row.cells) {
            const Vec2 size = cell->Size();
            row.size = {row.size.x + size.x + _spacing.x, Max(row.size.y, size.y)};
        }
        _rows.push_back(row);
    }
}

}  // namespace engine
