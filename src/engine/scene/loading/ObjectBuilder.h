#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace engine {

/// Makes objects from a description and reads their settings. What it returns is not injected or awake yet.
class ObjectBuilder final : private ReferenceScope {
public:
    /// The member of a description that lists the files whose root it is.
    static constexpr std::string_view FileRootsKey = "$files";

    enum class Mode {
        Whole,
        /// For checking a prefab that others complete: required settings and references may be missing.
        Partial
    };

    static SceneObject& Build(const Prefab& prefab, SceneObject* parent, Mode mode = Mode::Whole);
    static SceneObject& Copy(const SceneObject& original, SceneObject* parent);

private:
    struct Pending {
        Component* component;
        std::string_view key;  ///< "BoxCollider#lid".
        Data settings;
    };
    using OwnKey = std::pair<const SceneObject*, std::string_view>;
    struct OwnKeyHash {
        size_t operator()(const OwnKey& key) const {
            return std::hash<const void*>()(key.first) * 31 + std::hash<std::string_view>()(key.second);
        }
    };

    explicit ObjectBuilder(Mode mode) : _mode(mode) {}

    void Fill(SceneObject& object, const Data& description);
    void AddComponent(SceneObject& object, const Data::Member& entry);
    void ReadSettings();
    static SceneObject& CopyTree(const SceneObject& original, SceneObject* parent, CloneMap& clones);
    static void CopySettings(const SceneObject& original, const CloneMap& clones);

    Object* Resolve(const Data& path, const std::type_info& wanted, Filter accepts) override;
    ErasedDelegate Bind(const Data& binding, const std::type_info* offered) override;
    bool IsPartial() const override { return _mode == Mode::Partial; }

    SceneObject* FindQuietly(std::string_view path, const Data& place) const;
    SceneObject* FindObject(std::string_view path, const Data& place) const;
    Component* FindComponent(const SceneObject& object, std::string_view key, const Data& place) const;
    SceneObject& RootOfFile(std::string_view file) const;
    /// Fails, unless the prefab is allowed to be incomplete.
    std::nullptr_t Dangling(const Data& place, std::string_view reason) const;

    Mode _mode;
    SceneObject* _root = nullptr;
    SceneObject* _reading = nullptr;
    std::vector<Pending> _pending;
    /// The first of `_pending` by its object and key: a scene has thousands, and references name them all over.
    std::unordered_map<OwnKey, Component*, OwnKeyHash> _byKey;
    std::unordered_map<const SceneObject*, Data> _fileRoots;
};

}  // namespace engine
