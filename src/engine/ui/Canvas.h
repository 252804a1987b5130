#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/events/PointerEvent.h"

namespace engine {

class Camera;
class CanvasMesh;
class CanvasRenderer;
class IDrawSink;
struct RenderView;

enum class CanvasMode { Screen, World };

/// The root of a piece of UI, over the picture or standing in the world. Its origin is the middle of its rectangle.
/// One in the world is read looking along its +Z, and its object's scale turns its units into metres.
/// A canvas below another is independent of it.
class Canvas final : public Component, public IPointerRaycaster {
public:
    static void Describe(Schema<Canvas>& schema);

    Canvas();
    ~Canvas() override;

    /// Where a pixel of the screen lies in the space of an object on a canvas. Nothing if there is no canvas, if the
    /// object is scaled to nothing, or if the main camera's ray misses a world canvas's plane.
    static std::optional<Vec2> ScreenToLocal(const SceneObject& object, Vec2 screenPoint);
    /// The pixel at which a point of such an object shows.
    static Vec2 LocalToScreen(const SceneObject& object, Vec2 localPoint = {});
    /// The pixels that such an object's rectangle covers, whichever way its canvas has flipped it.
    static Rect ScreenRectOf(const SceneObject& object);

    CanvasMode Mode() const { return _mode; }
    int SortOrder() const { return _sortOrder; }
    /// In the world, whether it shows through whatever stands before it.
    bool IsOnTop() const { return _onTop; }
    Rect LocalRect() const;
    /// Of a screen canvas.
    float PixelsPerUnit() const;

    /// Brings layouts and fitted sizes up to date now, rather than at the end of the frame.
    void Refresh() { _tree.Refresh(*this); }
    /// The pixels of an object on this canvas as they stood at its last `Refresh`: for measuring many objects at
    /// once, when nothing can change between them.
    Rect ScreenRect(const SceneObject& object) const;
    /// The pixel at which a point of such an object showed at the canvas's last `Refresh`.
    Vec2 ScreenPoint(const SceneObject& object, Vec2 localPoint = {}) const { return ToScreen(object, localPoint); }
    /// Makes now, while the scene loads, what showing it for the first time would: its list of objects, its renderer
    /// and the room of its mesh for all that it holds, as though every object in it showed.
    void Prepare();
    void Raycast(Vec2 screenPoint, std::vector<PointerHit>& hits) override;

    /// On a software renderer, a canvas on the screen, or one in the world that covers many of the view's pixels for
    /// each draw that it adds, draws its kinds of quad apart (`CanvasMesh`); otherwise it takes as few draws as its
    /// textures allow.
    void Submit(IDrawSink& sink, const RenderView* view = nullptr);
    /// Brings its layout and its mesh up to date for the frame's drawing. The world's canvases are brought so just
    /// before the culling, after everything else in the frame has had its say. One in the world that the main camera
    /// did not see at its last culling has only its layout brought: its mesh is made when a view draws it.
    void RefreshMesh();
    /// Around what it would draw now, in its own space, to the bit as its mesh has it once made: the culling reads it
    /// many times a frame, and it is worked out once for each change of the canvas.
    Bounds DrawnBounds();

private:
    friend class UiElement;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void MakeRenderer();
    CanvasMesh& FreshMesh();
    /// Into pixels, or into the world.
    Mat4 Placement() const;
    Mat4 ToCanvas(const SceneObject& object) const;
    Vec2 ToScreen(const SceneObject& object, Vec2 localPoint) const;
    /// From the canvas's own space through `toScreen`, and for one in the world through the camera too.
    static Vec2 ToScreen(const Mat4& toScreen, const Camera* camera, Vec2 localPoint);
    std::optional<Vec2> ScreenToCanvas(Vec2 screenPoint) const;

    CanvasMode _mode = CanvasMode::Screen;
    /// Units. On the screen this much always fits, and the canvas grows along one axis to fill the window.
    Vec2 _size{1280.0f, 720.0f};
    int _sortOrder = 0;       ///< Higher is on top.
    bool _onTop = false;      ///< In the world, it shows through whatever stands before it.
    float _hiddenWithin = 0;  ///< Metres from the eye. On top, what stands nearer than this still hides it.

    CanvasTree _tree;
    std::vector<CanvasTree::Hit> _hits;
    std::unique_ptr<CanvasMesh> _mesh;
    bool _meshUnseen = true;  ///< Enabled since the mesh was last brought up to date.
    Ref<CanvasRenderer> _renderer;
};

}  // namespace engine
