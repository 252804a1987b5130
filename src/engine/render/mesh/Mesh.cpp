#include "engine/render/mesh/Mesh.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "engine/render/mesh/Primitives.h"
#include "engine/render/mesh/Skin.h"
#include "engine/render/model/GltfFile.h"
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

/// The vertices of made meshes that the device has, kept for the next to be made: a few faces change their shapes
/// in one frame, and each would otherwise take new memory for it. Main thread only, as such meshes are.
constexpr size_t MostSpareStreams = 8;
std::vector<std::vector<std::byte>>& SpareStreams() {
    static std::vector<std::vector<std::byte>> spares = [] {
        std::vector<std::vector<std::byte>> reserved;
        reserved.reserve(MostSpareStreams);
        return reserved;
    }();
    return spares;
}

void KeepSpare(std::vector<std::byte>& stream) {
    std::vector<std::vector<std::byte>>& spares = SpareStreams();
    if (stream.capacity() == 0) return;
    if (spares.size() < MostSpareStreams) {
        spares.push_back(std::move(stream));
    } else {
        const auto smallest = std::ranges::min_element(spares, {}, &std::vector<std::byte>::capacity);
        if (smallest->capacity() < stream.capacity()) std::swap(*smallest, stream);
    }
    stream = {};
}

/// The largest spare, emptied, or nothing if there is none.
std::vector<std::byte> TakeSpare() {
    std::vector<std::vector<std::byte>>& spares = SpareStreams();
    if (spares.empty()) return {};
    const auto largest = std::ranges::max_element(spares, {}, &std::vector<std::byte>::capacity);
    std::vector<std::byte> taken = std::move(*largest);
    spares.erase(largest);
    taken.clear();
    return taken;
}

}  // namespace

Asset<Mesh> Mesh::Load(const AssetAddress& address) {
    if (address.path == "primitives") return std::make_shared<Mesh>(Primitive(address.part), address.part);
    return Assets::Load<Model>(address.path)->FindMesh(address.part);
}

Mesh::Mesh() : _data(std::make_shared<MeshData>()) {}

Mesh::Mesh(MeshData data, std::string name) : _name(std::move(name)) { Apply(std::move(data)); }

const MeshData& Mesh::Contents() const {
    if (!_data) ReadAgain();
    return *_data;
}

std::shared_ptr<const MeshData> Mesh::Snapshot() const {
    if (!_data) ReadAgain();
    return _data;
}

MeshData& Mesh::Edit() {
    if (!_data) ReadAgain();
    if (_data.use_count() > 1) _data = std::make_shared<MeshData>(*_data);
    _file.clear();
    Touch();
    return *_data;
}

void Mesh::Apply(MeshData data) {
    const Bounds bounds = data.ComputeBounds();
    Apply(std::move(data), bounds);
}

void Mesh::Apply(MeshData data, const Bounds& bounds) {
    _data = std::make_shared<MeshData>(std::move(data));
    _file.clear();
    SetBounds(bounds);
    Touch();
}

void Mesh::Clear() { Apply({}, {}); }

void Mesh::SetSource(std::string file, int index) {
    _file = std::move(file);
    _fileMesh = index;
}

void Mesh::LetGoOfContents() const {
    if ((_file.empty() && !_maker.make) || !_data || _data.use_count() > 1) return;
    _outline = {.layout = _data->layout,
                .vertexCount = _data->vertexCount,
                .indexCount = _data->IndexCount(),
                .indexFormat = _data->indexFormat,
                .subMeshes = _data->subMeshes};
    if (_file.empty()) {
        for (std::vector<std::byte>& stream : _data->streams) KeepSpare(stream);
        _idle = std::move(_data);
    }
    _data.reset();
}

void Mesh::MakeAgain() {
    if (!_data) {
        ReadAgain();
    } else {
        if (_data.use_count() > 1) _data = std::make_shared<MeshData>(*_data);
        _maker.make(*_data);
    }
    Touch();
}

void Mesh::ReadAgain() const {
    if (_file.empty() && _maker.make) {
        _data = _idle ? std::move(_idle) : std::make_shared<MeshData>();
        for (int stream = 0; stream < MaxVertexStreams; ++stream) {
            if (_data->layout.Stride(stream) > 0 && _data->streams[stream].capacity() == 0) {
                _data->streams[stream] = TakeSpare();
            }
        }
        _maker.make(*_data);
        return;
    }
    try {
        Mesh read = GltfFile(_file).ReadMesh(_fileMesh);
        const MeshData& data = read.Contents();
        if (data.layout != _outline.layout || data.vertexCount != _outline.vertexCount ||
            data.IndexCount() != _outline.indexCount || data.subMeshes != _outline.subMeshes) {
            throw std::runtime_error("it has changed");
        }
        _data = read._data;
    } catch (const std::exception& failure) {
        // What the device was given stays right; whatever reads the mesh anew finds it collapsed to a point.
        Log::Error("{} cannot be read again: {}", _file, failure.what());
        auto blank = std::make_shared<MeshData>();
        blank->AllocateVertices(_outline.layout, _outline.vertexCount);
        blank->AllocateIndices(_outline.indexFormat, _outline.indexCount);
        blank->subMeshes = _outline.subMeshes;
        _data = std::move(blank);
    }
}

void Mesh::SetBindPoses(std::vector<Mat4> poses, std::vector<std::string> boneNames) {
    _bindPoses = std::move(poses);
    _boneNames = std::move(boneNames);
    Touch();
}

BlendShape::BlendShape(std::string name, const std::vector<Delta>& deltas) : name(std::move(name)) {
    constexpr float Most = 32767;
    float farthest = 0;
    float turned = 0;
    for (const Delta& delta : deltas) {
        farthest = Max(farthest, MaxComponent(Abs(delta.position)));
        turned = Max(turned, MaxComponent(Abs(delta.normal)));
    }
    _positionStep = farthest / Most;
    _normalStep = turned / Most;
    const auto pack = [](const Vec3& offset, float step) {
        Steps steps{};
        for (int axis = 0; axis < 3; ++axis) {
            if (step > 0) steps[axis] = static_cast<int16_t>(std::lround(Clamp(offset[axis] / step, -Most, Most)));
        }
        return steps;
    };
    _deltas.reserve(deltas.size());
    for (const Delta& delta : deltas) {
        _deltas.push_back({delta.vertex, pack(delta.position, _positionStep), pack(delta.normal, _normalStep)});
    }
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
    if (!_skin.skin) _skin.skin = std::make_shared<const Skin>(*this);
    return *_skin.skin;
}

namespace {

/// Below this sine of its first corner a triangle counts as a sliver, whose facing the rounding may turn by more than
/// the thousandth of a radian that the test of a piece spares.
constexpr float SliverSine = 1e-4f;
/// A piece ends before a triangle that turns further than this from the piece's first, once it has a few.
constexpr float PieceTurn = 0.8f;
constexpr int PieceTrianglesBeforeTurn = 16;

/// The unit normal of the front of the triangle from that index on, if it has an area and its corners are there.
std::optional<Vec3> FrontOf(const MeshData& data, std::span<const Vec3> positions, int index) {
    const uint32_t a = data.Index(index);
    const uint32_t b = data.Index(index + 1);
    const uint32_t c = data.Index(index + 2);
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) return std::nullopt;
    const Vec3 normal = Cross(positions[b] - positions[a], positions[c] - positions[a]);
    if (LengthSquared(normal) == 0) return std::nullopt;
    return Normalized(normal);
}

/// The unit normal of each triangle of the piece that has an area, on its front, from which its corners go round
/// anticlockwise; false if a corner is missing or a triangle is a sliver.
template <typename Each>
bool ForEachFront(const MeshData& data, std::span<const Vec3> positions, SubMesh range, Each each) {
    for (int index = range.firstIndex; index + 2 < range.firstIndex + range.indexCount; index += 3) {
        const uint32_t a = data.Index(index);
        const uint32_t b = data.Index(index + 1);
        const uint32_t c = data.Index(index + 2);
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) return false;
        const Vec3 along = positions[b] - positions[a];
        const Vec3 across = positions[c] - positions[a];
        const Vec3 normal = Cross(along, across);
        const float length = Length(normal);
        if (length == 0) continue;
        // A sliver may still cover a line of pixels, and which way it faces is lost in the rounding.
        if (length < SliverSine * Length(along) * Length(across)) return false;
        each(normal / length);
    }
    return true;
}

/// The direction that all the piece's triangles face round, and how far from it the farthest one does. A piece whose
/// triangles face more than a right angle apart, or that has none with an area, gets none, as it can never be wholly
/// turned away from an eye.
void FindFacing(const MeshData& data, std::span<const Vec3> positions, MeshPiece& piece) {
    Vec3 sum{0};
    if (!ForEachFront(data, positions, piece.range, [&](Vec3 normal) { sum += normal; })) return;
    if (LengthSquared(sum) < 1e-12f) return;
    const Vec3 facing = Normalized(sum);
    float nearest = 1;
    ForEachFront(data, positions, piece.range, [&](Vec3 normal) { nearest = Min(nearest, Dot(normal, facing)); });
    if (nearest <= 0) return;
    piece.facing = facing;
    piece.spread = std::acos(Min(nearest, 1.0f));
}

}  // namespace

bool MeshPiece::FacesAwayFrom(Vec3 eye) const {
    if (facing == Vec3(0)) return false;
    // Every corner lies within the box's sphere, and every triangle faces within the spread of the facing. The eye sees
    // a triangle's back when it lies behind the triangle's plane; it does behind every plane that turns further from it
    // than a right angle plus the angle that the sphere's edge makes with the centre, seen from the eye.
    const Vec3 toEye = eye - bounds.center;
    const float distance = Length(toEye);
    const float radius = Length(bounds.extents);
    if (distance <= radius * 1.001f + 1e-4f) return false;
    const float turned = std::acos(Clamp(Dot(facing, toEye) / distance, -1.0f, 1.0f));
    const float needed = spread + std::acos(-radius / distance);
    // A thousandth of a radian to spare for the rounding of the normals and of the eye's way into the mesh's space.
    return turned > needed + 1e-3f;
}

std::span<const MeshPiece> Mesh::Pieces(int subMesh) const {
    if (_piecesOf != _version) {
        _piecesOf = _version;
        _pieces.clear();
        _firstPieces.assign(1, 0);
        const MeshData& data = Contents();
        std::vector<Vec3> positions;
        for (const SubMesh& whole : data.subMeshes) {
            const int first = Max(whole.firstIndex, 0);
            const int end = Min(whole.firstIndex + whole.indexCount, data.IndexCount());
            if (end - first >= 4 * PieceTriangles * 3) {
                if (positions.empty()) data.ReadVec3(VertexAttribute::Position, positions);
                // A run ends early where the surface turns, so that most runs face one way and can be left out
                // whole when the eye is behind them.
                for (int start = first; start + 2 < end;) {
                    int count = 0;
                    Vec3 firstFront{0};
                    while (count < PieceTriangles * 3 && start + count + 2 < end) {
                        const std::optional<Vec3> front = FrontOf(data, positions, start + count);
                        if (front && firstFront == Vec3(0)) {
                            firstFront = *front;
                        } else if (front && count >= PieceTrianglesBeforeTurn * 3 &&
                                   Dot(*front, firstFront) < std::cos(PieceTurn)) {
                            break;
                        }
                        count += 3;
                    }
                    Vec3 low(Infinity);
                    Vec3 high(-Infinity);
                    for (int index = start; index < start + count; ++index) {
                        const uint32_t vertex = data.Index(index);
                        if (vertex >= positions.size()) continue;
                        low = Min(low, positions[vertex]);
                        high = Max(high, positions[vertex]);
                    }
                    const int at = start;
                    start += count;
                    if (low.x > high.x) continue;
                    MeshPiece& piece = _pieces.emplace_back(SubMesh{at, count}, Bounds::FromMinMax(low, high));
                    FindFacing(data, positions, piece);
                }
            }
            _firstPieces.push_back(_pieces.size());
        }
    }
    if (subMesh < 0 || subMesh + 1 >= std::ssize(_firstPieces)) return {};
    return std::span(_pieces).subspan(_firstPieces[subMesh], _firstPieces[subMesh + 1] - _firstPieces[subMesh]);
}

void Mesh::Touch() {
    _version = NextVersion();
    _skin.skin.reset();
}

}  // namespace engine
