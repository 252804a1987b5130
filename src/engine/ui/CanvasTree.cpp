/*
 * Flattens a canvas's objects into a list in which parents come before their descendants and a
 * node's end index skips its whole subtree. Refresh drives the rest: it collects the list again
 * when the hierarchy changes, compares snapshots, lays out, and then passes transforms, alpha and
 * pointer flags down. Drawing and raycasting read the rectangles and transforms that it stored, so
 * it has to come first. Two flags link the steps: a layout raises the look flag, and a changed
 * look raises the version.
 */
#include "engine/ui/CanvasTree.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/draw/CanvasGeometry.h"
#include "engine/ui/layout/RectTransform.h"

namespace engine {

// Solves point = origin + x * right + y * up by Cramer's rule. With right (2, 0), up (0, 4) and
// origin (10, 10), the point (14, 18) has offset (4, 8) and area 8, which gives (16, 16) / 8 = (2,
// 2).
std::optional<Vec2> PlanarInverse(const Mat4& toPlane, Vec2 point) {
    const Vec2 right(toPlane[0]);
    const Vec2 up(toPlane[1]);
    const float area = Cross(right, up);
    if (area == 0.0f) return std::nullopt;
    const Vec2 offset = point - Vec2(toPlane[3]);
    return Vec2(Cross(offset, up), Cross(right, offset)) / area;
}

void CanvasTree::Refresh(Canvas& canvas) {
    SceneObject& root = canvas.Owner();
    if (_nodes.empty() || _hierarchyVersion != root.HierarchyVersion()) {
        _hierarchyVersion = root.HierarchyVersion();
        _nodes.clear();
        Collect(canvas, root, -1);
        _layoutChanged = true;
    }
    const Rect rect = canvas.LocalRect();
    // The root takes its rectangle from the canvas, so a resized window is noticed here. The |=
    // keeps a layout change that was marked earlier.
    _layoutChanged |= std::exchange(_nodes.front().rect, rect) != rect;

    // Most canvases are gone over several times a frame, by the hints and by their own drawing, and most of them
    // change in few frames. Whatever this frame's layout writes to the objects is seen the next time.
    if (!MayHaveChanged()) return;
    NoticeChanges();
    if (_layoutChanged) LayOut();
    // Comes after the layout, which raises this flag itself, so that what is passed down has the
    // new positions.
    if (std::exchange(_lookChanged, false)) Inherit();
}

void CanvasTree::Collect(Canvas& canvas, SceneObject& object, int parent) {
    Node node{.object = &object, .parent = parent};
    for (Component* component : object.Components()) {
        UiElement* element = Cast<UiElement>(component);
        if (!element) continue;
        element->_canvas = canvas;
        node.elements.push_back(element);
        if (auto* graphic = Cast<Graphic>(element)) node.graphics.push_back(graphic);
        if (auto* rect = Cast<RectTransform>(element)) node.rectTransform = rect;
        if (auto* group = Cast<CanvasGroup>(element)) node.group = group;
        if (auto* image = Cast<Image>(element)) node.image = image;
        if (auto* mask = Cast<RectMask>(element)) node.mask = mask;
    }

    // An index rather than a reference, because collecting the children grows the vector and may
    // move its nodes.
    const int index = static_cast<int>(_nodes.size());
    if (parent >= 0) object.CarryChangeMark(_written);
    _nodes.push_back(std::move(node));
    for (SceneObject* child : object.Children()) {
        if (!child->GetComponent<Canvas>()) Collect(canvas, *child, index);
    }
    _nodes[index].end = static_cast<int>(_nodes.size());
}

bool CanvasTree::MayHaveChanged() {
    // Taken first, so that it is lowered whatever else says that there is something to see.
    const bool written = _written.Take();
    return written || _layoutChanged || _lookChanged || Seen(0) != _nodes.front().seen;
}

// An inactive object reports the default pose, so moving it while it is off counts as no change. A
// disabled group leaves alpha at 1.
CanvasTree::Snapshot CanvasTree::Seen(int index) const {
    const Node& node = _nodes[index];
    const SceneObject& object = *node.object;
    Snapshot now{.active = object.IsActiveSelf()};
    if (node.group && node.group->IsEnabled()) now.alpha = node.group->Alpha();
    if (node.image) now.fillAmount = node.image->FillAmount();
    // The root's own transform moves the canvas as a whole, and is applied when it is drawn.
    if (index > 0 && now.active) {
        now.position = object.LocalPosition();
        now.rotation = object.LocalRotation();
        now.scale = object.LocalScale();
    }
    return now;
}

void CanvasTree::NoticeChanges() {
    for (int index = 0; index < std::ssize(_nodes);) {
        Node& node = _nodes[index];
        const Snapshot now = Seen(index);
        // Anchors it where it was moved to, before its parent has a chance to change size.
        if (node.rectTransform && now.position != node.seen.position && !_layoutChanged) node.rectTransform->Place();
        _layoutChanged |= now.active != node.seen.active;
        _lookChanged |= std::exchange(node.seen, now) != now;
        // Nothing below an inactive object is looked at: with the object at 3 and its end at 8,
        // the walk goes on at 8.
        index = now.active ? index + 1 : node.end;
    }
}

// Places from the root down, then arranges from the last node back, so that children are arranged
// before their parents. The rectangles are read only after both, when sizes have settled.
void CanvasTree::LayOut() {
    for (const Node& node : _nodes) {
        if (node.rectTransform) node.rectTransform->Place();
    }
    for (auto node = _nodes.rbegin(); node != _nodes.rend(); ++node) {
        for (UiElement* element : node->elements) {
            if (element->IsActiveAndEnabled()) element->Arrange();
        }
    }
    for (Node& node : std::span(_nodes).subspan(1)) {
        // A node without a rect transform borrows its parent's rectangle, which is already up to
        // date because parents come first.
        node.rect = node.rectTransform ? node.rectTransform->LocalRect() : _nodes[node.parent].rect;
    }
    // Records the poses that the layout has just written, so that they do not count as changes
    // next time. The layout flag must still be up here, or moved elements would be placed once
    // more.
    NoticeChanges();
    _layoutChanged = false;
    _lookChanged = true;
}

void CanvasTree::Inherit() {
    static const Node nothingAbove;
    for (int index = 0; index < std::ssize(_nodes);) {
        Node& node = _nodes[index];
        const Node& parent = index > 0 ? _nodes[node.parent] : nothingAbove;
        const CanvasGroup* group = node.group && node.group->IsEnabled() ? node.group : nullptr;
        node.toCanvas = parent.toCanvas * Trs(node.seen.position, node.seen.rotation, node.seen.scale);
        // Alpha multiplies down the tree: a group at 0.5 inside another at 0.5 gives 0.25.
        node.alpha = parent.alpha * Clamp01(node.seen.alpha);
        node.interactable = parent.interactable && (!group || group->IsInteractable());
        node.blocksRaycasts = parent.blocksRaycasts && (!group || group->BlocksRaycasts());
        index = node.seen.active ? index + 1 : node.end;
    }
    ++_version;
}

void CanvasTree::Draw(CanvasGeometry& geometry, UiAtlases& atlases, Showing showing) const {
    geometry.Clear();
    DrawNode(0, geometry, atlases, showing);
    geometry.Finish();
}

void CanvasTree::DrawNode(int index, CanvasGeometry& geometry, UiAtlases& atlases, Showing showing) const {
    const Node& node = _nodes[index];
    // Leaving here drops the whole subtree, which is right for alpha too: below 0, every product
    // stays 0.
    if (showing == Showing::AsItIs && (!node.seen.active || node.alpha <= 0.0f)) return;

    geometry.SetPlacement(node.toCanvas, node.alpha);
    for (Graphic* graphic : node.graphics) {
        if (graphic->IsEnabled() || showing == Showing::Everything) graphic->Draw(geometry, atlases, node.rect);
    }

    // The mask is pushed after the node's own graphics, so it cuts only the descendants. Going
    // back to the remembered count keeps it from reaching the siblings that follow.
    const size_t cuts = geometry.CutCount();
    if (node.mask && node.mask->IsEnabled()) geometry.PushMask(node.rect);
    for (int child = index + 1; child < node.end; child = _nodes[child].end)
        DrawNode(child, geometry, atlases, showing);
    geometry.DropCuts(cuts);
}

// Goes backwards through the drawing order, so what is drawn last is hit first. An object is added
// once however many of its graphics cover the point, and also when it is not interactable, with
// that flag passed on.
void CanvasTree::Raycast(Vec2 point, std::vector<Hit>& hits) const {
    for (auto node = _nodes.rbegin(); node != _nodes.rend(); ++node) {
        if (!node->object->IsActive() || !node->blocksRaycasts) continue;
        const auto takesPoint = [&](const Graphic* graphic) {
            return graphic->IsEnabled() && graphic->IsRaycastTarget() &&
                   Covers(*node, node->rect.Padded(graphic->_raycastPadding), point);
        };
        if (std::ranges::any_of(node->graphics, takesPoint) && !IsMaskedAt(*node, point)) {
            hits.push_back({node->object, node->interactable});
        }
    }
}

bool CanvasTree::IsMaskedAt(const Node& node, Vec2 point) const {
    // Starts at the parent, since a mask does not cut its own object's graphics in drawing either.
    for (int index = node.parent; index >= 0; index = _nodes[index].parent) {
        const Node& above = _nodes[index];
        if (above.mask && above.mask->IsEnabled() && !Covers(above, above.rect, point)) return true;
    }
    return false;
}

bool CanvasTree::Covers(const Node& node, const Rect& rect, Vec2 point) {
    const std::optional<Vec2> local = PlanarInverse(node.toCanvas, point);
    // An object scaled flat has no inverse and so covers no point.
    return local && rect.Contains(*local);
}

}  // namespace engine
