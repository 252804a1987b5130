#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/base/Pose.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layers.h"
#include "engine/scene/objects/ChangeMark.h"
#include "engine/scene/objects/ComponentSearch.h"
#include "engine/scene/objects/TransformWatcher.h"

namespace engine {

class Container;

/// What stays as it was when an object changes its parent.
enum class Keep { WorldPose, LocalPose };

/// A node of the scene: a transform with a name, and the components that give it behaviour. The scene owns it; hold
/// it by `Ref`. Main thread only, even for reading, as world poses are worked out on demand.
class SceneObject final : public Object, public ComponentSearch<SceneObject> {
public:
    /// An empty, active object at its parent's origin.
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);
    /// A copy of this object and all below it, as described by the components' settings, with the same local pose.
    /// References within the tree point into the copy.
    SceneObject& Clone(SceneObject* parent = nullptr) const;
    /// Takes effect at the end of the frame.
    void Destroy();
    /// Lets this root object survive scene loads.
    void KeepAcrossScenes();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// "Hall/Bar/Till", for messages.
    std::string Path() const;
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    /// True when it and all of its ancestors are switched on.
    bool IsActive() const { return _active; }
    bool IsActiveSelf() const { return _activeSelf; }
    /// Runs the hooks of the components below before it returns.
    void SetActive(bool active);

    SceneObject* Parent() const { return _parent; }
    SceneObject& Root();
    /// Copy it before a loop that adds or re-parents objects.
    std::span<SceneObject* const> Children() const { return _children; }
    /// Null makes it a root. Throws when the parent lies below it.
    void SetParent(SceneObject* parent, Keep keep = Keep::WorldPose);
    /// Makes room for so many children, for an object that will take in what is lent to it, such as an effect from a
    /// pool, so that taking it in needs no new memory.
    void ReserveChildren(int count) { _children.reserve(static_cast<size_t>(Max(count, 0))); }
    int SiblingIndex() const;
    /// Clamped to the number of siblings.
    void SetSiblingIndex(int index);
    /// True for the object itself too.
    bool IsChildOf(const SceneObject& ancestor) const;
    /// Follows "Arm/Hand", "../Door" or "**/Head" (any depth), inactive objects included.
    Ref<SceneObject> Find(std::string_view path) const;
    /// Rises whenever, at or below this object, a child or component comes, goes or changes its place in the order.
    uint32_t HierarchyVersion() const { return _hierarchyVersion; }

    Vec3 LocalPosition() const { return _local.position; }
    Quat LocalRotation() const { return _local.rotation; }
    Vec3 LocalScale() const { return _localScale; }
    const Pose& LocalPose() const { return _local; }
    Vec3 LocalEulerAngles() const { return ToEuler(_local.rotation); }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalScale(Vec3 scale);
    void SetLocalPose(const Pose& pose);

    Vec3 Position() const { return Vec3(LocalToWorld()[3]); }
    Quat Rotation() const { return Fresh()._worldRotation; }
    /// Exact unless a turned child lies under an unevenly scaled parent.
    Vec3 WorldScale() const { return Fresh()._worldScale; }
    Pose WorldPose() const { return {Position(), _worldRotation}; }
    Vec3 EulerAngles() const { return ToEuler(Rotation()); }
    Vec3 Forward() const { return Rotation() * Vector::Forward; }
    Vec3 Right() const { return Rotation() * Vector::Right; }
    Vec3 Up() const { return Rotation() * Vector::Up; }
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    /// `unheard` is not told of this write: a body that writes its own simulated pose.
    void SetWorldPose(const Pose& pose, const TransformWatcher* unheard = nullptr);
    void LookAt(Vec3 point, Vec3 up = Vector::Up) { SetRotation(LookRotation(point - Position(), up)); }

    const Mat4& LocalToWorld() const { return Fresh()._localToWorld; }
    /// An axis of zero scale collapses to zero.
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(Vec3 local) const { return engine::TransformPoint(LocalToWorld(), local); }
    Vec3 TransformVector(Vec3 local) const { return engine::TransformVector(LocalToWorld(), local); }
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 InverseTransformVector(Vec3 world) const;
    Vec3 InverseTransformDirection(Vec3 world) const { return Inverse(Rotation()) * world; }

    /// Differs from the last answer if the world pose or scale may have changed since.
    uint32_t PoseVersion() const { return Fresh()._poseVersion; }
    /// For writing a whole skeleton: nothing takes notice until `NotifyMoved` is called on a common ancestor.
    void SetLocalPoseQuietly(const Pose& pose) {
        _local = pose;
        if (_changeMark) ChangeMark::Raise(_changeMark);
    }
    void NotifyMoved();
    /// The watcher must be removed before it is freed, unless it is a component of this object that dies with it.
    void Watch(TransformWatcher& watcher);
    void Unwatch(TransformWatcher& watcher);
    /// Room for one more watcher, made while loading by one that starts watching only later, so that it then takes
    /// no new memory.
    void MakeRoomForWatcher() { _watchers.reserve(_watchers.capacity() + 1); }
    /// From now on it raises `mark` whenever its local pose or scale is written or it is switched on or off, in
    /// place of any mark that it carried before. Its ancestors' moves do not raise it.
    void CarryChangeMark(const ChangeMark& mark) { _changeMark = mark.Number(); }

    /// Injects the new component and, on an active object, wakes and enables it before returning.
    template <class T>
    T& AddComponent() {
        return static_cast<T&>(AddComponent(std::unique_ptr<Component>(new T())));
    }
    /// The same, with `setUp(component)` standing in for settings: it runs before injection.
    template <class T, class SetUp>
    T& AddComponent(SetUp setUp) {
        T& component = static_cast<T&>(Attach(std::unique_ptr<Component>(new T())));
        setUp(component);
        Awaken(component);
        return component;
    }
    Component& AddComponent(std::unique_ptr<Component> component);
    template <class T>
    T& GetOrAddComponent() {
        const Ref<T> existing = GetComponent<T>();
        return existing ? *existing : AddComponent<T>();
    }
    std::span<Component* const> Components() const { return _components; }
    /// By the name of the component's class or of a class that its `Describe` extends.
    Ref<Component> GetComponentNamed(std::string_view typeName) const;

    /// The container that serves this object: the nearest `ObjectContext`'s, else the scene's or the project's.
    Container& Services() const;

private:
    friend class ComponentSearch<SceneObject>;
    friend class ObjectBuilder;
    friend class World;

    SceneObject(std::string name, SceneObject* parent);
    ~SceneObject() override;

    const SceneObject& SearchOrigin() const { return *this; }
    Component& Attach(std::unique_ptr<Component> component);
    void Awaken(Component& component);
    void Link(SceneObject* parent);
    void Unlink();
    std::vector<SceneObject*>& Siblings() const;
    void NoteHierarchyChange();
    void CountWatchers(int added);

    const SceneObject& Fresh() const {
        if (_stale) Refresh();
        return *this;
    }
    void Refresh() const;
    void Changed(TransformChange change, const TransformWatcher* unheard = nullptr);
    void MarkStale();
    void TellWatchers(TransformChange change, const TransformWatcher* unheard) const;

    Pose _local;
    Vec3 _localScale = Vector::One;
    /// Everything below a stale object is stale too.
    mutable bool _stale = true;
    /// Some child may have been brought up to date since this object was last made stale.
    mutable bool _freshBelow = false;
    // Beside the local pose, which is read with them nearly everywhere they are, rather than in a line of their own.
    bool _activeSelf = true;
    bool _active = true;
    mutable uint32_t _poseVersion = 0;
    mutable Mat4 _localToWorld;
    mutable Quat _worldRotation;
    mutable Vec3 _worldScale = Vector::One;

    SceneObject* _parent = nullptr;
    std::vector<SceneObject*> _children;
    std::vector<Component*> _components;
    std::vector<TransformWatcher*> _watchers;
    int _watchersAtOrBelow = 0;
    uint32_t _changeMark = 0;  ///< None.
    uint32_t _hierarchyVersion = 0;

    std::string _name;
    std::string _tag;
    int _layer = 0;
    bool _persistent = false;
    bool _dying = false;
};

}  // namespace engine
