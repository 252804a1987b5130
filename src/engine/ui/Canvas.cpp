#include "engine/ui/Canvas.h"

#include "engine/render/pipeline/Camera.h"
#include "engine/render/pipeline/RenderView.h"
#include "engine/render/pipeline/Rendering.h"
#include "engine/scene/Engine.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/draw/CanvasMesh.h"
#include "engine/ui/draw/CanvasRenderer.h"
#include "engine/ui/events/PointerSystem.h"
#include "engine/ui/layout/RectTransform.h"

namespace engine {

void Canvas::Describe(Schema<Canvas>& schema) {
    schema.Field("mode", &Canvas::_mode)
        .Field("size", &Canvas::_size)
        .Field("sortOrder", &Canvas::_sortOrder)
        .Field("onTop", &Canvas::_onTop)
        .Field("hiddenWithin", &Canvas::_hiddenWithin);
}

Canvas::Canvas() = default;
Canvas::~Canvas() = default;

std::optional<Vec2> Canvas::ScreenToLocal(const SceneObject& object, Vec2 screenPoint) {
    const Ref<Canvas> canvas = object.GetComponentInParent<Canvas>(Inactive::Include);
    const std::optional<Vec2> point = canvas ? canvas->ScreenToCanvas(screenPoint) : std::nullopt;
    return point ? PlanarInverse(canvas->ToCanvas(object), *point) : std::nullopt;
}

Vec2 Canvas::LocalToScreen(const SceneObject& object, Vec2 localPoint) {
    Canvas& canvas = *object.GetComponentInParent<Canvas>(Inactive::Include);
    canvas.Refresh();
    return canvas.ToScreen(object, localPoint);
}

Rect Canvas::ScreenRectOf(const SceneObject& object) {
    Canvas& canvas = *object.GetComponentInParent<Canvas>(Inactive::Include);
    canvas.Refresh();
    return canvas.ScreenRect(object);
}

Rect Canvas::ScreenRect(const SceneObject& object) const {
    const Rect local = RectTransform::RectOf(object);
    // The hints measure badges and controls several times a frame: the way to the screen is worked out once for both
    // corners.
    const Mat4 toScreen = Placement() * ToCanvas(object);
    const Camera* camera = _mode == CanvasMode::Screen ? nullptr : Camera::Main().Get();
    const Vec2 one = ToScreen(toScreen, camera, local.Min()), other = ToScreen(toScreen, camera, local.Max());
    return Rect::FromMinMax(Min(one, other), Max(one, other));
}

Vec2 Canvas::ToScreen(const SceneObject& object, Vec2 localPoint) const {
    return ToScreen(Placement() * ToCanvas(object), _mode == CanvasMode::Screen ? nullptr : Camera::Main().Get(),
                    localPoint);
}

Vec2 Canvas::ToScreen(const Mat4& toScreen, const Camera* camera, Vec2 localPoint) {
    const Vec3 point = TransformPoint(toScreen, Vec3(localPoint, 0.0f));
    if (!camera) return point;
    return camera->WorldToScreenPoint(point);
}

Rect Canvas::LocalRect() const {
    const Vec2 size = _mode == CanvasMode::World ? _size : Vec2(Engine::Current().ScreenSize()) / PixelsPerUnit();
    return Rect::FromCenterSize(Vec2(0.0f), size);
}

float Canvas::PixelsPerUnit() const {
    const Vec2 zoom = Max(Vec2(Engine::Current().ScreenSize()), Vec2(1.0f)) / _size;
    return Min(zoom.x, zoom.y);
}

void Canvas::Raycast(Vec2 screenPoint, std::vector<PointerHit>& hits) {
    const std::optional<Vec2> point = ScreenToCanvas(screenPoint);
    if (!point) return;
    Refresh();
    _hits.clear();
    _tree.Raycast(*point, _hits);

    PointerHit hit{.onScreen = _mode == CanvasMode::Screen, .sortOrder = _sortOrder};
    if (!hit.onScreen) {
        hit.worldPoint = Owner().TransformPoint(Vec3(*point, 0.0f));
        hit.worldNormal = -Owner().Forward();
        hit.distance = Distance(Camera::Main()->ScreenPointToRay(screenPoint).origin, hit.worldPoint);
    }
    for (const auto& [object, interactable] : _hits) {
        hit.object = object;
        hit.layer = object->Layer() != 0 ? object->Layer() : Owner().Layer();
        hit.interactable = interactable;
        hits.push_back(hit);
    }
}

namespace {

/// Pixels of the view that a world canvas must cover for each draw that drawing its kinds apart adds: with fewer, the
/// extra draws would cost more than the pixels save. A board of many rows that each lay text over shapes may need
/// dozens.
constexpr float PixelsForEachDrawApart = 4096;

/// About how many of the view's pixels the box covers.
float PixelsCovered(const Bounds& bounds, const RenderView& view) {
    const float radius = Length(bounds.extents);
    const bool perspective = view.projection[2][3] != 0;
    const float distance = perspective ? Distance(view.position, bounds.center) : 1;
    if (distance <= radius) return Infinity;
    const float across = radius / distance * view.projection[1][1] * view.size.y;
    return across * across;
}

}  // namespace

void Canvas::Submit(IDrawSink& sink, const RenderView* view) {
    CanvasMesh& mesh = FreshMesh();
    const int addedDraws = mesh.DrawsApart() - mesh.DrawsTogether();
    const bool large =
        _mode == CanvasMode::Screen || (view && PixelsCovered(mesh.LocalBounds().Transformed(Placement()), *view) >=
                                                    PixelsForEachDrawApart * static_cast<float>(addedDraws));
    mesh.Submit(sink, Placement(), addedDraws > 0 && large && Rendering::FillsInSoftware());
}

Bounds Canvas::DrawnBounds() {
    if (!_mesh || _meshUnseen) return FreshMesh().LocalBounds();
    return _mesh->BoundsOf(_tree, GetSystem<CanvasSystem>().Atlases());
}

void Canvas::RefreshMesh() {
    // Signs and badges out of sight still change (a screen's scrolling text, a badge's pulse), and a mesh made for
    // nobody costs more than the box that the culling asks of it. A view that draws it finds the mesh behind and
    // makes it then.
    if (_mesh && !_meshUnseen && _renderer && !_renderer->IsVisible()) {
        Refresh();
        return;
    }
    FreshMesh();
}

void Canvas::OnEnable() {
    _meshUnseen = true;
    GetSystem<CanvasSystem>().Add(*this);
    GetSystem<PointerSystem>().Add(*this);
    if (_mode == CanvasMode::Screen) return;

    MakeRenderer();
    _renderer->SetEnabled(true);
}

void Canvas::MakeRenderer() {
    if (!_renderer) _renderer = Owner().AddComponent<CanvasRenderer>([this](auto& renderer) { renderer.Show(*this); });
}

void Canvas::Prepare() {
    // Adding the renderer changes the object's components, which would have the list made again on first showing.
    if (_mode == CanvasMode::World) {
        MakeRenderer();
        _renderer->SetEnabled(IsActiveAndEnabled());
    }
    FreshMesh();
    _mesh->Prepare(_tree, GetSystem<CanvasSystem>().Atlases());
}

void Canvas::OnDisable() {
    GetSystem<CanvasSystem>().Remove(*this);
    GetSystem<PointerSystem>().Remove(*this);
    if (_renderer) _renderer->SetEnabled(false);
}

void Canvas::OnDestroy() {
    if (_renderer) _renderer->Destroy();
}

CanvasMesh& Canvas::FreshMesh() {
    CanvasSystem& system = GetSystem<CanvasSystem>();
    if (!_mesh) {
        const bool onTop = _mode == CanvasMode::Screen || _onTop;
        _mesh = std::make_unique<CanvasMesh>(system.GetMaterial(onTop, _mode == CanvasMode::World ? _hiddenWithin : 0));
    }
    Refresh();
    _mesh->Update(_tree, system.Atlases());
    _meshUnseen = false;
    return *_mesh;
}

Mat4 Canvas::Placement() const {
    if (_mode == CanvasMode::World) return Owner().LocalToWorld();
    const Vec2 middle = Vec2(Engine::Current().ScreenSize()) / 2.0f;
    return Trs(Vec3(middle, 0.0f), IdentityRotation, Vec3(Vec2(PixelsPerUnit()), 0.0f));
}

Mat4 Canvas::ToCanvas(const SceneObject& object) const {
    if (&object == &Owner()) return Mat4(1.0f);
    return ToCanvas(*object.Parent()) * Trs(object.LocalPosition(), object.LocalRotation(), object.LocalScale());
}

std::optional<Vec2> Canvas::ScreenToCanvas(Vec2 screenPoint) const {
    if (_mode == CanvasMode::Screen) return PlanarInverse(Placement(), screenPoint);

    const Ref<Camera> camera = Camera::Main();
    if (!camera || IsZero(Owner().WorldScale())) return std::nullopt;
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    const std::optional<float> distance = Plane::Through(Owner().Position(), Owner().Forward()).Raycast(ray);
    if (!distance) return std::nullopt;
    return Vec2(Owner().InverseTransformPoint(ray.PointAt(*distance)));
}

}  // namespace engine
