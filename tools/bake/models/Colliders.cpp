/*
 * Measures a block in its node's own space and writes the result into the node's extras as a
 * collider entry. If the block is turned against the node, a child node that shares the block's
 * rotation is added first and takes the entry instead. Node poses are in model space throughout,
 * for such a child as well.
 */
#include "bake/models/Colliders.h"

namespace bake {
namespace {

constexpr float MinThickness = 0.005f;

Data Tidy(float number) { return std::round(double(number) * 1e4) / 1e4; }
Data Tidy(Vec3 vector) { return Data::Array({Tidy(vector.x), Tidy(vector.y), Tidy(vector.z)}); }

// Each axis only has to land on some axis, with either sign. A quarter turn passes, while a turn
// of 45 degrees gives about 0.71 and fails.
bool KeepsAxes(Quat rotation) {
    return MaxComponent(Abs(rotation * Vector::Right)) > 0.9999f && MaxComponent(Abs(rotation * Vector::Up)) > 0.9999f;
}

}  // namespace

void AddCollider(BuiltModel& model, int node, const Value& kind, const Bounds& block, const Mat4& toModel) {
    enum { Box, Sphere, Capsule, Cylinder };
    const int type = kind.IsText() ? kind.Choice({"box", "sphere", "capsule", "cylinder"}) : Box;
    const Quat rotation = RotationOf(toModel);
    if (type != Sphere && !KeepsAxes(Inverse(model.nodes[node].pose.rotation) * rotation)) {
        const Pose pose{TransformPoint(toModel, block.center), rotation};
        model.nodes.push_back({.name = fmt::format("Collider{}", model.nodes.size()), .parent = node, .pose = pose});
        node = int(model.nodes.size()) - 1;
    }
    const Mat4 toNode = Inverse(model.nodes[node].pose).ToMatrix() * toModel;
    const Bounds bounds = block.Transformed(toNode);
    const Vec3 size = Max(bounds.Size(), Vec3(MinThickness));

    Data collider;
    collider.Set("center", Tidy(bounds.center));
    if (type == Box) {
        collider.Set("size", Tidy(size));
    } else if (type == Sphere) {
        // Uses the block's own extents, since the bounds of a turned block would be larger.
        collider.Set("radius", Tidy(MaxComponent(block.extents * Abs(ScaleOf(toModel)))));
    } else {
        const Vec3 way = type == Capsule ? size : Abs(TransformVector(toNode, Vector::Up));
        // A tie goes to Y first, then to Z.
        const int axis = way.y == MaxComponent(way) ? 1 : way.x > way.z ? 0 : 2;
        collider.Set("radius", Tidy(Max(size[(axis + 1) % 3], size[(axis + 2) % 3]) / 2));
        collider.Set("height", Tidy(size[axis])).Set("axis", std::string(1, char('X' + axis)));
    }

    Data& extras = model.nodes[node].extras;
    Data components = extras["components"];
    std::string name = std::array{"BoxCollider", "SphereCollider", "CapsuleCollider", "CylinderCollider"}[type];
    // A second box beside a single component becomes BoxCollider#2.
    if (components.Has(name)) name += fmt::format("#{}", components.Size() + 1);
    extras.Set("components", components.Set(name, collider));
}

}  // namespace bake
