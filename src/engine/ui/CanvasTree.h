#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Pose.h"
#include "engine/base/Ref.h"
#include "engine/scene/objects/ChangeMark.h"

namespace engine {

class Canvas;
class CanvasGeometry;
class CanvasGroup;
class Graphic;
class Image;
class RectMask;
class RectTransform;
class SceneObject;
class UiAtlases;
class UiElement;

/// The objects of one canvas as a flat list in drawing order, with what each inherits from those above it.
/// While nothing changes, `Refresh` only looks at the root and at a mark that the objects below it raise when written.
class CanvasTree {
public:
    struct Hit {
        SceneObject* object = nullptr;
        bool interactable = true;
    };

    void MarkLookChanged() { _lookChanged = true; }
    void MarkLayoutChanged() { _layoutChanged = true; }

    /// Call it before any of the others: the list holds plain pointers.
    void Refresh(Canvas& canvas);
    /// Differs whenever drawing would give another picture.
    uint32_t Version() const { return _version; }

    enum class Showing { AsItIs, Everything };
    void Draw(CanvasGeometry& geometry, UiAtlases& atlases, Showing showing = Showing::AsItIs) const;
    /// Adds what takes pointers at a point of the canvas, front first.
    void Raycast(Vec2 point, std::vector<Hit>& hits) const;

private:
    /// What may change about an object without its elements telling the canvas: its transform and whether it is
    /// switched on, which its objects tell by the mark, and the root's.
    struct Snapshot {
        Vec3 position;
        Quat rotation;
        Vec3 scale = Vector::One;
        float alpha = 1.0f;
        float fillAmount = 1.0f;
        bool active = false;

        bool operator==(const Snapshot&) const = default;
    };

    /// What the look for changes reads comes first, together, so that it takes as few of a node's cache lines as can
    /// be: it runs over every node that shows in every frame.
    struct Node {
        SceneObject* object = nullptr;
        int parent = -1;
        int end = 0;  ///< The index after its last descendant.
        RectTransform* rectTransform = nullptr;
        CanvasGroup* group = nullptr;
        Image* image = nullptr;
        Snapshot seen;

        RectMask* mask = nullptr;
        std::vector<UiElement*> elements;
        std::vector<Graphic*> graphics;
        Rect rect;
        Mat4 toCanvas;
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };

    void Collect(Canvas& canvas, SceneObject& object, int parent);
    /// Whether anything may differ from what the last look for changes saw.
    bool MayHaveChanged();
    Snapshot Seen(int index) const;
    void NoticeChanges();
    void LayOut();
    void Inherit();
    void DrawNode(int index, CanvasGeometry& geometry, UiAtlases& atlases, Showing showing) const;
    bool IsMaskedAt(const Node& node, Vec2 point) const;
    static bool Covers(const Node& node, const Rect& rect, Vec2 point);

    std::vector<Node> _nodes;
    /// Raised by the objects below the root. The root's own transform is not watched: it moves the canvas as a whole.
    ChangeMark _written;
    uint32_t _hierarchyVersion = 0;
    uint32_t _version = 0;
    bool _layoutChanged = true;
    bool _lookChanged = true;
};

/// Where a point of a plane lies in the XY plane of a space within it; nothing if that space is scaled flat.
std::optional<Vec2> PlanarInverse(const Mat4& toPlane, Vec2 point);

}  // namespace engine
