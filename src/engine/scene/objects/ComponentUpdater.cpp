#include "engine/scene/objects/ComponentUpdater.h"

namespace engine {

void ComponentUpdater::Add(Component& component) {
    const Entry entry{component.ExecutionOrder(), component};
    if (!component._started) _toStart.newcomers.push_back(entry);
    for (int kind = 0; kind < Component::UpdateKindCount; ++kind) {
        if (component._wanted[kind] && !std::exchange(component._listed[kind], true)) {
            _lists[kind].newcomers.push_back(entry);
        }
    }
}

void ComponentUpdater::StartNewcomers() {
    while (!_toStart.newcomers.empty()) {
        _toStart.entries.swap(_toStart.newcomers);
        std::sort(_toStart.entries.begin(), _toStart.entries.end());
        for (const Entry& entry : _toStart.entries) {
            Component* component = entry.component;
            if (!component || !component->_running || std::exchange(component->_started, true)) continue;
            component->Call(&Component::Start, "Start");
        }
        _toStart.entries.clear();
    }
}

void ComponentUpdater::Run(Component::UpdateKind kind, void (Component::*hook)(), const char* name) {
    StartNewcomers();

    auto& [entries, newcomers] = _lists[kind];
    if (!newcomers.empty()) {
        entries.insert(entries.end(), newcomers.begin(), newcomers.end());
        newcomers.clear();
        std::sort(entries.begin(), entries.end());
    }

    size_t kept = 0;
    for (const Entry& entry : entries) {
        Component* component = entry.component;
        if (!component) continue;
        if (component->_running && component->_started) component->Call(hook, name);
        component->_listed[kind] = component->_running && component->_wanted[kind];
        if (component->_listed[kind]) entries[kept++] = entry;
    }
    entries.resize(kept);
}

}  // namespace engine
