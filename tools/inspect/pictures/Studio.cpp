/*
 * Builds a subject stripped to what is visible, measures the points that it draws, and photographs
 * them with a camera that fits itself to them. Callers hand the points from Measure to Photograph,
 * which may be gathered over several poses. Aim places the camera rig and sets its scale to the
 * distance, which FollowWithLights then reads, so the two must run in that order.
 */
#include "inspect/pictures/Studio.h"

#include "engine/render/lighting/Light.h"
#include "engine/render/lighting/LightZone.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/render/pipeline/Rendering.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/scene/loading/ObjectBuilder.h"
#include "engine/scene/objects/World.h"

namespace inspect {

using namespace engine;

namespace {

constexpr float FieldOfView = 28;
// No point lies further from the middle of the picture than this share of the way to its edge.
constexpr float FrameFill = 0.92f;

// The camera is disabled in both rigs. Photograph draws through it by handing it to
// Rendering::Picture.
constexpr std::string_view PlainLight =
    R"({"components": {"Camera": {"background": "#5d5a80", "enabled": false}, "LightZone": {}}})";
constexpr std::string_view ClubLight = R"({
    "components": {
        "Camera": {"background": "#261b4d", "enabled": false},
        "LightZone": {"ambience": {"sky": "#8880c0", "ground": "#785090", "key": "#b0a0a4"}}},
    "children": {
        "Magenta": {"position": [-0.8, 0.5, -0.1], "components": {"Light": {"color": "#ff40b0", "range": 6}}},
        "Cyan": {"position": [0.8, 0.3, 0.6], "components": {"Light": {"color": "#30c8ff", "range": 6}}}}})";

/// Whether a component has a part in how things look. Game code and physics have none.
bool IsForShow(std::string_view key, const Data& settings) {
    // Anything from a # on is cut off the key to find the type, so Light#2 is looked up as Light.
    const TypeInfo& type = Types::Named(key.substr(0, key.find('#')), settings);
    const std::string name = type.Name();
    const bool physical = name.ends_with("Body") || name.ends_with("Joint") || name.ends_with("Collider");
    const bool unwanted = name == "Camera" || name == "LightZone" || name == "BlobShadow" || name == "ObjectContext";
    // Under the Itanium naming that GCC and Clang use, the typeid name of a type nested in
    // namespace engine begins with N6engine, where 6 is the length of the word. Types from other
    // namespaces fail this test.
    return std::string_view(type.type->name()).starts_with("N6engine") && !physical && !unwanted;
}

// Works down through the children, so the filter reaches the whole tree. Null entries are left
// out, and members other than components and children stay as they were.
Data OnlyForShow(Data description) {
    Data components = Data::Object();
    for (const auto& [key, settings] : description["components"].Members()) {
        if (!settings.IsNull() && IsForShow(key, settings)) components.Set(key, settings);
    }
    Data children = Data::Object();
    for (const auto& [name, child] : description["children"].Members()) {
        if (!child.IsNull()) children.Set(name, OnlyForShow(child));
    }
    return description.Set("components", components).Set("children", children);
}

void AddMesh(const Mesh& mesh, const SceneObject& object, Geometry& geometry) {
    geometry.triangles += mesh.TriangleCount();
    for (const Vec3& point : mesh.Contents().Positions()) geometry.points.push_back(object.TransformPoint(point));
}

void AddBox(const Bounds& bounds, Geometry& geometry) {
    for (int corner = 0; corner < 8; ++corner) geometry.points.push_back(bounds.Corner(corner));
}

/// Backs the camera away until every point is in the picture.
void Aim(Camera& camera, std::span<const Vec3> points, Vec2 angles) {
    const Bounds bounds = Bounds::Around(points);
    // At yaw 0 this turns the camera by 180 degrees, so it looks along -Z from the +Z side.
    const Quat rotation = Euler(angles.y, 180 - angles.x, 0);
    const float slope = std::tan(FieldOfView * DegToRad / 2) * FrameFill;
    float distance = 0.01f;
    for (const Vec3& point : points) {
        // A point x off the axis and z beyond the centre fits when x <= (distance + z) * slope.
        // With the slope at about 0.229, a point 1 m to the side asks for 4.36 m at the centre's
        // depth, and for 5.36 m if it is 1 m nearer to the camera.
        const Vec3 seen = Inverse(rotation) * (point - bounds.center);
        distance = Max(distance, Max(Abs(seen.x), Abs(seen.y)) / slope - seen.z);
    }
    camera.Owner().SetWorldPose({bounds.center - rotation * Vector::Forward * distance, rotation});
    // Lights that are children of the rig move outwards with this scale, so they keep their places
    // relative to the picture at any distance.
    camera.Owner().SetLocalScale(Vec3(distance));
    camera.SetFieldOfView(FieldOfView);
    camera.SetNearClip(distance / 20);
    camera.SetFarClip(distance * 4 + 10);
}

/// Every side is seen in the same light: from above and to the left of the camera.
void FollowWithLights(Camera& camera) {
    const SceneObject& rig = camera.Owner();
    LightZone& zone = *rig.GetComponent<LightZone>();
    Ambience ambience = zone.GetAmbience();
    // Only the camera's yaw is used, so the key light still comes from above when the camera is
    // pitched.
    ambience.keyDirection = Euler(0, Yaw(rig.Forward()), 0) * Vec3(-0.6f, 0.7f, -0.5f);
    zone.SetAmbience(ambience);
    // The scale is the distance that Aim chose, so this replaces the range written in ClubLight:
    // at 4 m the lights reach 6.8 m.
    for (const Ref<Light>& light : rig.GetComponentsInChildren<Light>()) light->SetRange(rig.LocalScale().x * 1.7f);
}

}  // namespace

Geometry Measure(const SceneObject& root) {
    Geometry geometry;
    for (const Ref<Renderer>& renderer : root.GetComponentsInChildren<Renderer>()) {
        if (!renderer->IsActiveAndEnabled() || renderer->IsOutOfDetail()) continue;
        // A skinned mesh is baked first, because its points have to be those of the present pose.
        if (const Ref<SkinnedMeshRenderer> skinned = renderer.As<SkinnedMeshRenderer>()) {
            Mesh posed;
            skinned->BakeMesh(posed);
            AddMesh(posed, renderer->Owner(), geometry);
        } else if (const Ref<MeshRenderer> plain = renderer.As<MeshRenderer>(); plain && plain->SharedMesh()) {
            AddMesh(*plain->SharedMesh(), renderer->Owner(), geometry);
        } else if (!IsZero(renderer->WorldBounds().extents)) {
            // Whatever draws without a mesh counts by the corners of its bounds and adds no
            // triangles.
            AddBox(renderer->WorldBounds(), geometry);
        }
    }
    return geometry;
}

Studio::Studio(bool club)
    : _camera(*Instantiate(Prefab::FromData(Data::Parse(club ? ClubLight : PlainLight))).GetComponent<Camera>()) {
    Rendering::Settings().filterEdgesInSoftware = false;
}

SceneObject& Studio::Build(const std::string& address) {
    const bool isModel = AssetAddress::Parse(address).TryLocate({".glb", ".gltf"}).has_value();
    const Prefab whole = isModel || address.starts_with("models/") ? Prefab::FromData(Data().Set("model", address))
                                                                   : *Assets::Load<Prefab>(address);
    // Set active, so that a prefab that is stored switched off is shown too.
    const Prefab plain = Prefab::FromData(OnlyForShow(whole.Description()).Set("active", true));
    try {
        return Instantiate(plain);
    } catch (const ContentError&) {
        // What is left may refer to a component that was taken out. Any other fault is found again.
        SceneObject& subject = ObjectBuilder::Build(plain, nullptr, ObjectBuilder::Mode::Partial);
        World::Current().Awaken(subject);
        return subject;
    }
}

Bitmap Studio::Photograph(std::span<const Vec3> points, Vec2 angles, int side) {
    Aim(_camera, points, angles);
    FollowWithLights(_camera);
    return Rendering::Picture(_camera, Vec2i(side));
}

}  // namespace inspect
