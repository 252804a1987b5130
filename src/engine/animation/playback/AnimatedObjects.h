#pragma once

#include <unordered_map>

#include "engine/animation/controllers/AnimatorController.h"
#include "engine/animation/playback/PoseMixer.h"
#include "engine/scene/SceneObject.h"

namespace engine {

/// Ties the channels of a pose to the objects at and below an animator. A thing gets its channel when a clip that
/// moves it is bound; from then on it goes back to how it was found whenever no clip does.
class AnimatedObjects {
public:
    /// Takes the objects' present poses as their rest poses. The controller and parameters must outlive this.
    AnimatedObjects(SceneObject& root, const AnimatorController& controller, std::span<float> parameters);

    /// The first of that name, in hierarchy order.
    Ref<SceneObject> Find(std::string_view name) const;

    /// A channel for each track; none for a track whose target is not there.
    std::vector<int> Bind(const AnimationClip& clip);

    PoseMixer& Mixer() { return _mixer; }
    std::span<const float> Mask(size_t layer) const { return _masks[layer]; }

    /// Gives the objects the mixer's pose.
    void Write();
    /// Finds the posed objects that `Write` tells of a move, which it does itself whenever the hierarchy has changed.
    void FindBranches();

private:
    struct Node {
        Ref<SceneObject> object;
        Pose restPose;
        Vec3 restScale;
        int position = PoseMixer::NoChannel;
        int rotation = PoseMixer::NoChannel;
        int scale = PoseMixer::NoChannel;

        bool IsPosed() const { return position != PoseMixer::NoChannel || rotation != PoseMixer::NoChannel; }
    };
    struct Number {
        Ref<SceneObject> object;
        std::string property;
        int channel;
        std::function<void(float)> set;
    };

    void Gather(SceneObject& object);
    int IndexOf(std::string_view name) const;
    int BindTrack(const Track& track);
    int BindNumber(SceneObject& object, const std::string& property);
    int AddChannel(const SceneObject* object, TrackKind kind, Vec4 restValue);
    float MaskWeight(const AnimatorLayer& layer, const SceneObject& object) const;
    /// What `Write` reads of a node that a clip moves, packed close, two to a line of memory: most of a rig's objects
    /// are never moved by a clip, and each node of the full list takes a line of its own. A bone is mostly only
    /// turned, so its place at rest comes along.
    struct Written {
        /// Taken from the node's reference while the root's `HierarchyVersion` stays as it was and the object lies
        /// below it: whatever is freed there raises it, so the pointer is kept no longer than the reference would
        /// read alive.
        SceneObject* object = nullptr;
        Vec3 restPosition;
        int16_t position = PoseMixer::NoChannel;
        int16_t rotation = PoseMixer::NoChannel;
        int16_t scale = PoseMixer::NoChannel;
        int16_t node = 0;  ///< Its place in `_nodes`, for the turn at rest of a bone that is only moved.
    };
    void GatherWritten();
    void FindWritten();
    bool WritePose(const Written& written) const;

    SceneObject& _root;
    const AnimatorController& _controller;
    std::span<float> _parameters;
    bool _isSkeleton = false;

    std::vector<Node> _nodes;
    std::vector<Written> _written;  ///< The nodes with a channel, in hierarchy order.
    std::optional<uint32_t> _writtenVersion;
    /// Looks a name up without copying it.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    /// Where each name is first met below the root, for binding a clip's tracks without a walk over every node.
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> _firstByName;
    std::vector<Number> _numbers;
    PoseMixer _mixer;
    std::vector<std::vector<float>> _masks;

    /// The posed objects that have no posed ancestor. Telling them of a move tells everything that has moved.
    std::vector<Ref<SceneObject>> _branches;
    std::optional<uint32_t> _branchesVersion;
};

}  // namespace engine
