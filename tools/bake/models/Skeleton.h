#pragma once

#include "bake/recipe/Value.h"

namespace bake {

/// How much each bone moves a point.
class SkinWeights {
public:
    struct Share {
        int bone = 0;
        float weight = 0;
    };

    void Add(int bone, float weight);
    void Add(const SkinWeights& other, float factor);

    /// The four largest, summing to 1; unused ones are all zeros.
    std::array<Share, 4> Strongest() const;

private:
    std::vector<Share> _shares;
};

using SkinField = std::function<SkinWeights(Vec3)>;

/// Bones in their rest pose, in which none is turned.
class Skeleton {
public:
    struct Bone {
        std::string name;
        int parent = -1;
        Vec3 position;  ///< In model space.
    };

    Skeleton() = default;
    explicit Skeleton(const Data& file);

    const std::vector<Bone>& Bones() const { return _bones; }

    /// Swaps the sides if `mirrored`.
    int IndexOf(const Value& name, bool mirrored) const;
    /// -1 if there is none.
    int Find(std::string_view name) const;

    /// Shares each point among these bones by its nearness to them, so a joint is as soft as the limb is thick.
    SkinField Bind(const std::vector<int>& bones) const;

private:
    Vec3 EndOf(int bone) const;

    std::vector<Bone> _bones;
};

/// "LeftHand" for "RightHand" and "Blink_L" for "Blink_R", and the other way round.
std::string OtherSide(std::string name);

}  // namespace bake
