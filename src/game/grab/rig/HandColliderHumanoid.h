#pragma once

#include "engine/physics/Collider.h"
#include "game/core/update/UpdateHandle.h"
#include "game/grab/hand/HandType.h"
#include "game/grab/rig/HandVisual.h"

namespace fernwick {

class PersistentUpdateService;

/// Marks colliders as a hand's.
class HandColliderBase : public Component {
public:
    virtual bool IsCollisionEnabled() const = 0;
    virtual void CollisionEnable() = 0;
    virtual void CollisionDisable() = 0;
};

/// Gives each finger of a rendered hand a chain of capsules that follows its bones, which point along X.
class HandColliderHumanoid final : public HandColliderBase {
public:
    static void Describe(Schema<HandColliderHumanoid>& schema);

    HandType GetHandType() const { return _handType; }
    bool IsCollisionEnabled() const override { return _isCollisionEnabled; }
    void CollisionEnable() override { SetSolid(true); }
    void CollisionDisable() override;

private:
    struct Segment {
        Ref<SceneObject> bone;
        Ref<Collider> capsule;
        bool isFirst = false;
    };

    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void BuildChain(const HandTransform::Chain& bones);
    Pose LocalPoseOf(const Segment& segment) const;
    void Refresh();
    void SetSolid(bool solid);

    Ref<HandVisual> _handVisual;
    Ref<SceneObject> _target;  ///< The parent of the chains.
    HandType _handType = HandType::Right;
    float _capsuleRadius = 0.0075f;    ///< Metres.
    float _updateThreshold = 0.0001f;  ///< Degrees that a bone must turn to move its capsule.
    Asset<PhysicsMaterial> _physicMaterial;
    std::vector<Ref<Collider>> _extraColliders;  ///< Switched along with the capsules.

    Ref<PersistentUpdateService> _updates;
    UpdateHandle _updateHandle{this};

    std::vector<Segment> _segments;
    bool _isCollisionEnabled = false;
};

}  // namespace fernwick
