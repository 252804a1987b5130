/*
 * Lists the objects under a root once, gives a mixer channel to each thing that a bound clip
 * moves, and copies the mixer's values back to the objects. Indices into `_nodes` tie names,
 * channels and the packed `_written` list together, so the nodes keep their places after
 * construction. `Bind` adds channels and discards what was derived from them; `Write` finds that
 * again when it is missing or the root's `HierarchyVersion` has changed.
 */
#include "engine/animation/playback/AnimatedObjects.h"

#include "engine/animation/playback/AnimatedNumber.h"

namespace engine {
namespace {

constexpr int NoChannel = PoseMixer::NoChannel;
constexpr std::string_view ParameterPrefix = "parameter.";

}  // namespace

AnimatedObjects::AnimatedObjects(SceneObject& root, const AnimatorController& controller, std::span<float> parameters)
    : _root(root), _controller(controller), _parameters(parameters), _masks(controller.layers.size()) {
    Gather(root);
    // Starts past the root, which tracks reach as `Track::Self` and not by its name. `try_emplace`
    // keeps the first of several objects with one name.
    for (size_t i = 1; i < _nodes.size(); ++i) _firstByName.try_emplace(_nodes[i].object->Name(), int(i));
    _isSkeleton = Find("Hips") != nullptr;
}

// A parent is listed before its children, which puts the root at index 0 and lets `FindBranches`
// meet an ancestor before what lies below it.
void AnimatedObjects::Gather(SceneObject& object) {
    _nodes.push_back({object, object.LocalPose(), object.LocalScale()});
    for (SceneObject* child : object.Children()) Gather(*child);
}

int AnimatedObjects::IndexOf(std::string_view name) const {
    if (name == Track::Self) return 0;
    const auto found = _firstByName.find(name);
    if (found == _firstByName.end()) return -1;
    const Ref<SceneObject>& first = _nodes[found->second].object;
    if (first && first->Name() == name) return found->second;
    // The first of that name has gone, or was renamed, since the objects were gathered.
    for (size_t i = 1; i < _nodes.size(); ++i) {
        if (_nodes[i].object && _nodes[i].object->Name() == name) return int(i);
    }
    return -1;
}

Ref<SceneObject> AnimatedObjects::Find(std::string_view name) const {
    const int index = IndexOf(name);
    return index < 0 ? nullptr : _nodes[index].object;
}

std::vector<int> AnimatedObjects::Bind(const AnimationClip& clip) {
    std::vector<int> channels;
    channels.reserve(clip.tracks.size());
    for (const Track& track : clip.tracks) channels.push_back(BindTrack(track));
    // A new channel can make a node posed that was not, so the branches are out of date even
    // though the hierarchy is unchanged. An empty version equals no number, which makes the next
    // `Write` search again.
    _branchesVersion.reset();
    GatherWritten();
    return channels;
}

void AnimatedObjects::GatherWritten() {
    // `Written` keeps channels and node indices in 16 bits, so a larger rig has to be refused
    // here, before the casts below cut its numbers short.
    constexpr int Most = std::numeric_limits<int16_t>::max();
    if (std::ssize(_nodes) > Most || _mixer.ChannelCount() > Most) {
        throw std::length_error(fmt::format("{} has more objects or channels than an animator poses", _root.Path()));
    }
    _written.clear();
    for (size_t i = 0; i < _nodes.size(); ++i) {
        const Node& node = _nodes[i];
        if (!node.IsPosed() && node.scale == NoChannel) continue;
        _written.push_back({nullptr, node.restPose.position, int16_t(node.position), int16_t(node.rotation),
                            int16_t(node.scale), int16_t(i)});
    }
    _writtenVersion.reset();
}

void AnimatedObjects::FindWritten() {
    bool allBelow = true;
    for (Written& written : _written) {
        written.object = _nodes[written.node].object.Get();
        allBelow &= !written.object || written.object->IsChildOf(_root);
    }
    // One taken out from under the root may be freed without the root hearing of it: it is looked up every time.
    _writtenVersion = allBelow ? std::optional(_root.HierarchyVersion()) : std::nullopt;
}

int AnimatedObjects::BindTrack(const Track& track) {
    const int index = IndexOf(track.object);
    if (index < 0) return NoChannel;
    Node& node = _nodes[index];
    // Clips that move the same part of an object share one channel: the first track to ask creates
    // it with the rest value, and later ones get its number.
    const auto ensure = [&](int& channel, Vec4 rest) {
        if (channel == NoChannel) channel = AddChannel(node.object, track.kind, rest);
        return channel;
    };
    switch (track.kind) {
        case TrackKind::Position: return ensure(node.position, Vec4(node.restPose.position, 0));
        case TrackKind::Rotation: return ensure(node.rotation, ToKey(node.restPose.rotation));
        case TrackKind::Scale: return ensure(node.scale, Vec4(node.restScale, 0));
        default: return BindNumber(*node.object, track.property);
    }
}

int AnimatedObjects::BindNumber(SceneObject& object, const std::string& property) {
    // A property already bound on this object keeps its channel, so `Write` does not set it twice
    // from two channels.
    for (const Number& number : _numbers) {
        if (number.object == &object && number.property == property) return number.channel;
    }

    const bool isParameter = property.starts_with(ParameterPrefix);
    std::optional<AnimatedNumber> target;
    if (!isParameter) {
        target = AnimatedNumber::Find(object, property);
    } else if (const int index = _controller.FindParameter(property.substr(ParameterPrefix.size())); index >= 0) {
        target = {_parameters[index], [&parameter = _parameters[index]](float value) { parameter = value; }};
    }
    if (!target) return NoChannel;

    // A parameter belongs to no object, so `AddChannel` gives it full weight in each layer,
    // whatever the masks say.
    const int channel = AddChannel(isParameter ? nullptr : &object, TrackKind::Number, Vec4(target->value));
    _numbers.push_back({object, property, channel, std::move(target->set)});
    return channel;
}

int AnimatedObjects::AddChannel(const SceneObject* object, TrackKind kind, Vec4 restValue) {
    // Each layer's mask grows by one weight for each channel added, so that a mask's entries stay
    // in the order of the mixer's channels.
    for (size_t layer = 0; layer < _masks.size(); ++layer) {
        _masks[layer].push_back(object ? MaskWeight(_controller.layers[layer], *object) : 1);
    }
    return _mixer.AddChannel(kind, restValue);
}

// The nearest named object on the way up to the root decides. With a mask of Spine 1 and Head 0,
// an arm below the spine gets 1, a jaw below the head 0, and a leg, which meets no name, 0.
float AnimatedObjects::MaskWeight(const AnimatorLayer& layer, const SceneObject& object) const {
    if (layer.mask.empty()) return 1;
    const bool isRoot = &object == &_root;
    const auto found = layer.mask.find(isRoot ? std::string(Track::Self) : object.Name());
    if (found != layer.mask.end()) return found->second;
    return isRoot || !object.Parent() ? 0 : MaskWeight(layer, *object.Parent());
}

void AnimatedObjects::Write() {
    if (_writtenVersion != _root.HierarchyVersion()) FindWritten();
    bool moved = false;
    for (const Written& written : _written) {
        // `|=` does not short-circuit, so later poses are still written once one has moved.
        if (written.position != NoChannel || written.rotation != NoChannel) moved |= WritePose(written);
        if (written.scale != NoChannel && written.object)
            written.object->SetLocalScale(Vec3(_mixer.Value(written.scale)));
    }
    // Poses were set quietly, so the objects are told only now, once for each branch and after the
    // whole pose is in place.
    if (moved) {
        if (_branchesVersion != _root.HierarchyVersion()) FindBranches();
        for (const Ref<SceneObject>& branch : _branches) {
            if (branch) branch->NotifyMoved();
        }
    }
    for (const Number& number : _numbers) number.set(_mixer.Value(number.channel).x);
}

bool AnimatedObjects::WritePose(const Written& written) const {
    SceneObject* object = written.object;
    if (!object) return false;
    // Late code nudges bones and counts on their being put back, whereas a prop may be moved while it is being turned.
    Pose pose;
    // The root and the objects of a rig without hips keep whatever no channel drives. Other bones
    // return to rest there: one that is only turned gets its rest position, one that is only moved
    // its rest rotation.
    if (!_isSkeleton || object == &_root) {
        pose = object->LocalPose();
    } else if (written.rotation != NoChannel) {
        pose.position = written.restPosition;
    } else {
        pose = _nodes[written.node].restPose;
    }
    if (written.position != NoChannel) pose.position = Vec3(_mixer.Value(written.position));
    if (written.rotation != NoChannel) pose.rotation = ToRotation(_mixer.Value(written.rotation));
    // An unchanged pose is not written or reported, so a still rig causes no notifications.
    if (pose == object->LocalPose()) return false;
    object->SetLocalPoseQuietly(pose);
    return true;
}

void AnimatedObjects::FindBranches() {
    _branches.clear();
    for (const Node& node : _nodes) {
        if (!node.IsPosed() || !node.object) continue;
        const auto holdsNode = [&](const Ref<SceneObject>& branch) { return node.object->IsChildOf(*branch); };
        // With hips, spine and head all posed, the hips are met first and the other two are found
        // to lie below them, so one branch remains.
        if (std::ranges::none_of(_branches, holdsNode)) _branches.push_back(node.object);
    }
    _branchesVersion = _root.HierarchyVersion();
}

}  // namespace engine
