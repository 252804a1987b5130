/*
 * Reads a skeleton and works out how strongly its bones hold a point. Bind turns chosen bones into
 * segments, each from the bone to its EndOf, and returns a function that weighs a point by its
 * distance from them. SkinWeights collects these raw weights, and Strongest reduces them to four
 * shares that add up to 1.
 */
#include "bake/models/Skeleton.h"

#include "engine/base/Geometry.h"

namespace bake {
namespace {

// Relative to the strongest share, not to the total.
constexpr float SmallestShare = 0.02f;
// The power by which weight drops with distance: twice as far means 1/256 of the weight.
constexpr int Falloff = 8;

}  // namespace

void SkinWeights::Add(int bone, float weight) {
    const auto share = std::ranges::find(_shares, bone, &Share::bone);
    share == _shares.end() ? _shares.push_back({bone, weight}) : void(share->weight += weight);
}

void SkinWeights::Add(const SkinWeights& other, float factor) {
    // The other's weights are normalised first, so the factor alone decides how much they count.
    for (const Share& share : other.Strongest()) Add(share.bone, share.weight * factor);
}

std::array<SkinWeights::Share, 4> SkinWeights::Strongest() const {
    std::array<Share, 4> strongest{};
    std::ranges::partial_sort_copy(_shares, strongest, std::greater(), &Share::weight, &Share::weight);
    float total = 0;
    for (Share& share : strongest) {
        // Shares are sorted by now, so the first is the largest. Of 0.9, 0.09 and 0.01 the last is
        // dropped, and the others grow to about 0.909 and 0.091.
        if (share.weight < strongest[0].weight * SmallestShare) share = {};
        total += share.weight;
    }
    for (Share& share : strongest) share.weight = total > 0 ? share.weight / total : 0;
    return strongest;
}

Skeleton::Skeleton(const Data& file) {
    const Data bones = file["bones"];
    for (const Data& bone : bones.Items()) {
        // Only bones read so far can be found, so a parent must come before its children in the
        // file.
        const int parent = bone.Has("parent") ? IndexOf(bone["parent"], false) : -1;
        _bones.push_back({bone["name"].String(), parent, Value(bone["position"]).Triple()});
    }
    if (_bones.empty() || _bones.size() > 255) bones.Fail("a skeleton has from 1 to 255 bones");
}

int Skeleton::Find(std::string_view name) const {
    const auto bone = std::ranges::find(_bones, name, &Bone::name);
    return bone == _bones.end() ? -1 : int(bone - _bones.begin());
}

int Skeleton::IndexOf(const Value& name, bool mirrored) const {
    const std::string text = mirrored ? OtherSide(name.Text()) : name.Text();
    const int index = Find(text);
    if (index < 0) name.Fail(_bones.empty() ? "the recipe names no skeleton" : "the skeleton has no bone " + text);
    return index;
}

/// A bone with several children ends at the one that carries on most nearly the way it was reached.
Vec3 Skeleton::EndOf(int index) const {
    const Bone& bone = _bones[index];
    const Vec3 onwards = bone.parent < 0 ? Vector::Up : Direction(_bones[bone.parent].position, bone.position);
    Vec3 end = bone.position;
    float best = -Infinity;
    for (const Bone& child : _bones) {
        const float straightness = Dot(Direction(bone.position, child.position), onwards);
        if (child.parent == index && straightness > best) best = straightness, end = child.position;
    }
    // A bone without children ends where it starts, and Bind then measures from a point.
    return end;
}

SkinField Skeleton::Bind(const std::vector<int>& bones) const {
    std::vector<std::tuple<int, Vec3, Vec3>> segments;
    for (const int bone : bones) segments.emplace_back(bone, _bones[bone].position, EndOf(bone));
    return [segments](Vec3 point) {
        SkinWeights weights;
        for (const auto& [bone, start, end] : segments) {
            const float distance = Distance(point, ClosestPointOnSegment(point, start, end));
            // The lower limit avoids a division by zero on the bone itself. At distances of 0.1
            // and 0.15 the weights are 1 and about 0.039, so both bones keep a share.
            weights.Add(bone, std::pow(0.1f / Max(distance, 1e-3f), float(Falloff)));
        }
        return weights;
    };
}

std::string OtherSide(std::string name) {
    // Returns at once, or the new "Right" would be turned back by the next test. A name without a
    // side comes back unchanged.
    if (const size_t at = name.find("Left"); at != name.npos) return name.replace(at, 4, "Right");
    if (const size_t at = name.find("Right"); at != name.npos) return name.replace(at, 5, "Left");
    if (name.ends_with("_L") || name.ends_with("_R")) name.back() = name.back() == 'L' ? 'R' : 'L';
    return name;
}

}  // namespace bake
