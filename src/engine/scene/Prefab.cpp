/*
 * Turns a description into one with its references merged in, and builds live objects from the
 * result. FromData first follows "prefab" entries down to their bases, then replaces "model"
 * entries, each time laying the description's own settings over what was loaded. The Instantiate
 * functions build the whole tree, adjust its root and wake it last, so that hooks find the root's
 * pose and switch already set.
 */
#include "engine/scene/Prefab.h"

#include "engine/scene/loading/ObjectBuilder.h"
#include "engine/scene/objects/World.h"

namespace engine {
namespace {

// Initialised as a constant, before dynamic initialisation, so an expander set while another
// file's globals are set up is not overwritten.
Prefab::ModelExpander modelExpander = nullptr;

/// Notes that paths which start with "/" in the description's file start at this object.
Data AsFileRoot(Data description) {
    Data files = description[ObjectBuilder::FileRootsKey];
    return description.Set(ObjectBuilder::FileRootsKey, files.Set(description.Source(), true));
}

template <class Expand>
Data WithChildren(Data description, Expand expand) {
    const Data original = description["children"];
    if (original.IsNull()) return description;
    Data children = original;
    for (const auto& [name, child] : original.Members()) {
        // A null child has nothing to expand and stays null for the merge.
        if (!child.IsNull()) children.Set(name, expand(child));
    }
    return description.Set("children", children);
}

/// Runs a load so that its failure names the place that asked for it.
template <class Load>
Data LoadFor(const Data& address, Load load) {
    const std::string& text = address.String();
    try {
        return load(AssetAddress::Parse(text));
    } catch (const std::runtime_error& error) {
        // Other kinds of exception pass through without the place being added.
        address.Fail(error.what());
    }
}

// The chain holds the addresses being expanded at this moment, from the outermost inwards. If A is
// based on B and a child in B names A, the chain is A, B when A turns up again, and the failure
// reads "A -> B -> A". Each address is taken off once its base is done, so two siblings may use
// the same prefab.
Data ExpandPrefabs(const Data& description, std::vector<std::string>& chain) {
    Data own = WithChildren(description, [&](const Data& child) { return ExpandPrefabs(child, chain); });
    if (!own.Has("prefab")) return own;

    const Data address = own["prefab"];
    if (std::ranges::count(chain, address.String()) > 0) {
        address.Fail(fmt::format("prefab cycle: {} -> {}", fmt::join(chain, " -> "), address.String()));
    }
    const Data document = LoadFor(address, [](const AssetAddress& base) { return base.Document(); });
    chain.push_back(address.String());
    const Data base = ExpandPrefabs(AsFileRoot(document), chain);
    chain.pop_back();
    // The base comes back with no "prefab" of its own, so erasing it here leaves none in the
    // result.
    return Data::Merge(base, own.Erase("prefab"));
}

// Models come last, so that a derived prefab can swap its base's model.
Data ExpandModels(Data description) {
    if (description.Has("model")) {
        if (!modelExpander) description["model"].Fail("this program cannot load models");
        description = Data::Merge(AsFileRoot(LoadFor(description["model"], modelExpander)), description);
    }
    // The children are walked after the merge, so those that came from the model file are expanded
    // too.
    return WithChildren(description.Erase("model"), ExpandModels);
}

SceneObject& Awaken(SceneObject& root) {
    World::Current().Awaken(root);
    return root;
}

}  // namespace

namespace {

std::string NameOf(const AssetAddress& address) {
    // A part "Handle" gives "Handle"; without a part, the path "props/Door" gives "Door".
    return address.part.empty() ? std::filesystem::path(address.path).filename().string() : address.part;
}

}  // namespace

Asset<Prefab> Prefab::Load(const AssetAddress& address) {
    auto prefab = std::make_shared<Prefab>(FromData(address.Document()));
    // Replaces the name that FromData may have taken from the base, so a loaded variant goes by
    // its own address.
    prefab->_name = NameOf(address);
    return prefab;
}

Prefab Prefab::FromData(const Data& description) {
    std::vector<std::string> chain;
    Prefab prefab;
    prefab._description = ExpandModels(ExpandPrefabs(AsFileRoot(description), chain));
    // One written in place over another, as a pool's template with a setting changed, is still that one by name.
    if (description.IsObject() && description.Has("prefab"))
        prefab._name = NameOf(AssetAddress::Parse(description["prefab"].String()));
    return prefab;
}

bool Prefab::SetModelExpander(ModelExpander expander) {
    modelExpander = expander;
    return true;
}

SceneObject& Instantiate(const Prefab& prefab, SceneObject* parent) {
    return Awaken(ObjectBuilder::Build(prefab, parent));
}

SceneObject& Instantiate(const Prefab& prefab, const Pose& pose, SceneObject* parent) {
    SceneObject& root = ObjectBuilder::Build(prefab, parent);
    root.SetWorldPose(pose);
    return Awaken(root);
}

SceneObject& InstantiateInactive(const Prefab& prefab, SceneObject* parent) {
    SceneObject& root = ObjectBuilder::Build(prefab, parent);
    root.SetActive(false);
    return Awaken(root);
}

}  // namespace engine
