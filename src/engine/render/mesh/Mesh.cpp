#include "engine/render/mesh/Mesh.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/render/mesh/Primitives.h"
#include "engine/render/mesh/Skin.h"
#include "engine/render/model/Model.h"

namespace engine {
namespace {

MeshData Primitive(std::string_view name) {
    if (name == "quad") return Primitives::Quad();
    if (name == "disc") return Primitives::Disc();
    if (name == "cube") return Primitives::Cube();
    if (name == "sphere") return Primitives::Sphere();
    if (name == "cylinder") return Primitives::Cylinder();
    throw ContentError(fmt::format("there is no primitive \"{}\"; try quad, disc, cube, sphere or cylinder", name));
}

}  // namespace

Asset<Mesh> Mesh::Load(const AssetAddress& address) {
    if (address.path == "primitives") return std::make_shared<Mesh>(Primitive(address.part), address.part);
    return Assets::Load<Model>(address.path)->FindMesh(address.part);
}

Mesh::Mesh() : _data(std::make_shared<MeshData>()) {}

Mesh::Mesh(MeshData data, std::string name) : _name(std::move(name)) { Apply(std::move(data)); }

MeshData& Mesh::Edit() {
    if (_data.use_count() > 1) _data = std::make_shared<MeshData>(*_data);
    Touch();
    return *_data;
}

void Mesh::Apply(MeshData data) {
    const Bounds bounds = data.ComputeBounds();
    Apply(std::move(data), bounds);
}

void Mesh::Apply(MeshData data, const Bounds& bounds) {
    _data = std::make_shared<MeshData>(std::move(data));
    SetBounds(bounds);
    Touch();
}

void Mesh::Clear() { Apply({}, {}); }

void Mesh::SetBindPoses(std::vector<Mat4> poses, std::vector<std::string> boneNames) {
    _bindPoses = std::move(poses);
    _boneNames = std::move(boneNames);
    Touch();
}

std::span<const BlendShape> Mesh::BlendShapes() const { return _shapes ? *_shapes : std::span<const BlendShape>(); }

void Mesh::SetBlendShapes(std::vector<BlendShape> shapes) {
    _shapes = std::make_shared<const std::vector<BlendShape>>(std::move(shapes));
    Touch();
}

int Mesh::BlendShapeIndex(std::string_view name) const {
    const std::span<const BlendShape> shapes = BlendShapes();
    const auto found = std::ranges::find(shapes, name, &BlendShape::name);
    return found == shapes.end() ? -1 : static_cast<int>(found - shapes.begin());
}

const Skin& Mesh::GetSkin() const {
    if (!_skin) _skin = std::make_shared<const Skin>(*this);
    return *_skin;
}

void Mesh::Touch() {
    _version = NextVersion();
    _skin.reset();
}

}  // namespace engine
