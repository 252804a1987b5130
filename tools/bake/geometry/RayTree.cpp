/*
 * Finds the nearest triangle that a ray strikes. The constructor cuts the meshes' faces into fans
 * of triangles, then Build reorders that one array so that every node covers an unbroken range of
 * it, and lays the nodes out depth first. Cast needs no stack: it steps to the next index when the
 * ray meets a box and jumps to `next` when it does not.
 */
#include "bake/geometry/RayTree.h"

namespace bake {
namespace {

constexpr int LeafSize = 4;
constexpr float EdgeSlack = 1e-4f;

}  // namespace

RayTree::RayTree(const std::vector<const PolyMesh*>& meshes) {
    for (const PolyMesh* mesh : meshes) {
        for (const Face& face : *mesh) {
            for (size_t i = 2; i < face.size(); ++i) {
                const Vertex &a = face[0], &b = face[i - 1], &c = face[i];
                _triangles.push_back(
                    {a.position, b.position - a.position, c.position - a.position, {a.normal, b.normal, c.normal}});
            }
        }
    }
    if (!_triangles.empty()) Build(0, int(_triangles.size()));
}

void RayTree::Build(int begin, int end) {
    Vec3 low(Infinity), high(-Infinity), lowMiddle = low, highMiddle = high;
    for (int i = begin; i < end; ++i) {
        const Triangle& triangle = _triangles[i];
        for (const Vec3& edge : {Vec3(), triangle.first, triangle.second}) {
            low = Min(low, triangle.corner + edge), high = Max(high, triangle.corner + edge);
        }
        lowMiddle = Min(lowMiddle, triangle.Middle()), highMiddle = Max(highMiddle, triangle.Middle());
    }
    // An index, not a reference, because the calls below grow _nodes and may move it.
    const size_t index = _nodes.size();
    const bool isLeaf = end - begin <= LeafSize;
    _nodes.push_back({low - VectorEpsilon, high + VectorEpsilon, begin, isLeaf ? end : begin});
    if (!isLeaf) {
        const Vec3 spread = highMiddle - lowMiddle;
        const int axis = spread.x == MaxComponent(spread) ? 0 : spread.y >= spread.z ? 1 : 2, half = (begin + end) / 2;
        // Splitting by count rather than by position always ends, even when every middle
        // coincides: 9 triangles give 4 and 5, and the 5 give 2 and 3.
        std::ranges::nth_element(_triangles.begin() + begin, _triangles.begin() + half, _triangles.begin() + end, {},
                                 [axis](const Triangle& triangle) { return triangle.Middle()[axis]; });
        Build(begin, half);
        Build(half, end);
    }
    // Both children are in place by now, so the size is the index just past this subtree.
    _nodes[index].next = int(_nodes.size());
}

std::optional<RayTree::Hit> RayTree::Cast(const Ray& ray, float maxDistance) const {
    // The tiny addend keeps a direction component of zero from dividing by zero, which could make
    // the box test NaN.
    const Vec3 perStep = 1.0f / (ray.direction + 1e-20f);
    std::optional<Hit> hit;
    for (int index = 0; index < std::ssize(_nodes);) {
        const Node& node = _nodes[index];
        const Vec3 toLow = (node.low - ray.origin) * perStep, toHigh = (node.high - ray.origin) * perStep;
        // The ray is inside the box from the last of its three entries to the first of its three
        // exits. Each hit lowers maxDistance, so boxes beyond the nearest hit so far are skipped
        // too.
        if (Max(MaxComponent(Min(toLow, toHigh)), 0.0f) > Min(MinComponent(Max(toLow, toHigh)), maxDistance)) {
            index = node.next;
            continue;
        }
        for (int i = node.begin; i < node.end; ++i) {
            const Triangle& triangle = _triangles[i];
            const Vec3 offset = ray.origin - triangle.corner;
            const Vec3 p = Cross(ray.direction, triangle.second), q = Cross(offset, triangle.first);
            // For a ray parallel to the triangle `scale` is infinite, and u and v then fail the
            // test below.
            const float facing = Dot(triangle.first, p), scale = 1 / facing;
            const float u = Dot(offset, p) * scale, v = Dot(ray.direction, q) * scale;
            const float distance = Dot(triangle.second, q) * scale;
            if (u >= -EdgeSlack && v >= -EdgeSlack && u + v <= 1 + EdgeSlack && distance > 0 &&
                distance < maxDistance) {
                const auto& normals = triangle.normals;
                hit = {distance, normals[0] * (1 - u - v) + normals[1] * u + normals[2] * v, facing < 0};
                maxDistance = distance;
            }
        }
        ++index;
    }
    if (hit) hit->normal = UnitOr(hit->normal, -ray.direction);
    return hit;
}

}  // namespace bake
