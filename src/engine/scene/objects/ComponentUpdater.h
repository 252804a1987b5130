#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// Starts components and calls their per-frame hooks, by execution order and then by age.
class ComponentUpdater {
public:
    /// For a component that has just been enabled. One that is disabled again drops out by itself.
    void Add(Component& component);

    void FixedUpdate() { Run(Component::Fixed, &Component::FixedUpdate, "FixedUpdate"); }
    void Update() { Run(Component::Regular, &Component::Update, "Update"); }
    void LateUpdate() { Run(Component::Late, &Component::LateUpdate, "LateUpdate"); }

private:
    struct Entry {
        int order;
        Ref<Component> component;

        auto operator<=>(const Entry&) const = default;
    };

    /// Newcomers wait aside, so that a list never changes while it is walked.
    struct List {
        std::vector<Entry> entries;
        std::vector<Entry> newcomers;
    };

    static void Fit(std::vector<Entry>& list);
    void StartNewcomers();
    void Run(Component::UpdateKind kind, void (Component::*hook)(), const char* name);

    List _toStart;
    std::array<List, Component::UpdateKindCount> _lists;
};

}  // namespace engine
