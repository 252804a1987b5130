#include <cstring>

#include "engine/scene/SceneObject.h"
#include "engine/scene/objects/Moves.h"

namespace engine {
namespace {

uint64_t Moves = 0;

}  // namespace

uint64_t SceneMoveCount() { return Moves; }

void NoteSceneMove() { ++Moves; }

void SceneObject::SetLocalPosition(Vec3 position) {
    _local.position = position;
    Changed({});
}

void SceneObject::SetLocalRotation(Quat rotation) {
    _local.rotation = Normalized(rotation);
    Changed({});
}

void SceneObject::SetLocalScale(Vec3 scale) {
    if (std::exchange(_localScale, scale) != scale) Changed({.scaled = true});
}

void SceneObject::SetLocalPose(const Pose& pose) {
    _local = {pose.position, Normalized(pose.rotation)};
    Changed({});
}

void SceneObject::SetPosition(Vec3 position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void SceneObject::SetRotation(Quat rotation) {
    SetLocalRotation(_parent ? Inverse(_parent->Rotation()) * rotation : rotation);
}

void SceneObject::SetWorldPose(const Pose& pose, const TransformWatcher* unheard) {
    _local.position = _parent ? _parent->InverseTransformPoint(pose.position) : pose.position;
    _local.rotation = Normalized(_parent ? Inverse(_parent->Rotation()) * pose.rotation : pose.rotation);
    Changed({}, unheard);
}

Mat4 SceneObject::WorldToLocal() const {
    const Mat4 fromParent = InverseTrs(_local.position, _local.rotation, _localScale);
    return _parent ? fromParent * _parent->WorldToLocal() : fromParent;
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    const Vec3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
    return SafeDivide(_local.InverseTransformPoint(inParent), _localScale);
}

Vec3 SceneObject::InverseTransformVector(Vec3 world) const {
    const Vec3 inParent = _parent ? _parent->InverseTransformVector(world) : world;
    return SafeDivide(_local.InverseTransformDirection(inParent), _localScale);
}

void SceneObject::NotifyMoved() { Changed({}); }

void SceneObject::Watch(TransformWatcher& watcher) {
    _watchers.push_back(&watcher);
    CountWatchers(1);
}

void SceneObject::Unwatch(TransformWatcher& watcher) {
    CountWatchers(-static_cast<int>(std::erase(_watchers, &watcher)));
}

void SceneObject::CountWatchers(int added) {
    for (SceneObject* object = this; object && added != 0; object = object->_parent)
        object->_watchersAtOrBelow += added;
}

namespace {

/// Four floats in one register, on any processor.
using Lanes = float __attribute__((vector_size(16)));
using Picks = int __attribute__((vector_size(16)));

/// `above * turn`, with the four sums of the plain product side by side in their own order: a difference is the sum
/// of the negated term, and a product by minus one is exact, so that it is the same to the bit.
Quat Turned(const Quat& above, const Quat& turn) {
    Lanes p, q;
    std::memcpy(&p, &above, sizeof p);
    std::memcpy(&q, &turn, sizeof q);
    // In the order x, y, z, w.
    const Lanes first = __builtin_shuffle(p, Picks{3, 3, 3, 3}) * q;
    const Lanes second = __builtin_shuffle(p, Picks{0, 1, 2, 0}) * __builtin_shuffle(q, Picks{3, 3, 3, 0});
    const Lanes third = __builtin_shuffle(p, Picks{1, 2, 0, 1}) * __builtin_shuffle(q, Picks{2, 0, 1, 1});
    const Lanes fourth = __builtin_shuffle(p, Picks{2, 0, 1, 2}) * __builtin_shuffle(q, Picks{1, 2, 0, 2});
    const Lanes signs{1, 1, 1, -1};
    const Lanes sum = first + second * signs + third * signs - fourth;
    return QuatXyzw(sum[0], sum[1], sum[2], sum[3]);
}

}  // namespace

// The scene's hottest few lines: a skeleton's bones are brought up to date one after another many times a frame, and
// the product of the matrices, made inline here, costs less than the call that would make it. It is written straight
// into the kept matrix, a column at a time, each sum in the order of the plain product, so that it is the same to the
// bit without the copies in and out.
[[gnu::flatten]] void SceneObject::Refresh() const {
    const Mat4 local = Trs(_local.position, _local.rotation, _localScale);
    if (_parent) {
        const SceneObject& parent = _parent->Fresh();
        const Mat4& above = parent._localToWorld;
        const Vec4 x = above[0], y = above[1], z = above[2], w = above[3];
        for (int i = 0; i < 4; ++i)
            _localToWorld[i] = x * local[i].x + y * local[i].y + z * local[i].z + w * local[i].w;
        _worldRotation = Turned(parent._worldRotation, _local.rotation);
        _worldScale = _localScale * parent._worldScale;
        parent._freshBelow = true;
    } else {
        _localToWorld = local;
        _worldRotation = _local.rotation;
        _worldScale = _localScale;
    }
    ++_poseVersion;
    _stale = false;
}

void SceneObject::Changed(TransformChange change, const TransformWatcher* unheard) {
    ++Moves;
    MarkStale();
    if (_changeMark) ChangeMark::Raise(_changeMark);
    change.origin = this;
    if (_watchersAtOrBelow > 0) TellWatchers(change, unheard);
}

void SceneObject::MarkStale() {
    if (std::exchange(_stale, true)) return;
    // Children that nobody has read since they were last made stale are stale still: most of a skeleton's, and
    // whatever hangs hidden on a bone, need not be visited every time it moves.
    if (!std::exchange(_freshBelow, false)) return;
    for (SceneObject* child : _children) child->MarkStale();
}

void SceneObject::TellWatchers(TransformChange change, const TransformWatcher* unheard) const {
    for (TransformWatcher* watcher : _watchers) {
        if (watcher != unheard) watcher->OnTransformChanged(change);
    }
    // A bone has many children, each a read from elsewhere in memory, and most of them lead to nobody: the walk ends
    // once it has found every watcher that the count says lies below.
    int unfound = _watchersAtOrBelow - static_cast<int>(_watchers.size());
    for (auto child = _children.begin(); unfound > 0 && child != _children.end(); ++child) {
        const int below = (*child)->_watchersAtOrBelow;
        if (below == 0) continue;
        (*child)->TellWatchers(change, unheard);
        unfound -= below;
    }
}

}  // namespace engine
