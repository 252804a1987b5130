#include "engine/scene/objects/ComponentUpdater.h"

namespace engine {
namespace {

/// Room that a list keeps beyond what it holds, so that the few components enabled in a frame of play never make it
/// grow.
constexpr size_t SpareEntries = 1024;

}  // namespace

// A load lists every component of the scene at once, and most of them drop out after their first frame: the room that
// they took, a few megabytes, goes back once they have.
void ComponentUpdater::Fit(std::vector<Entry>& list) {
    if (list.capacity() <= 2 * list.size() + SpareEntries) return;
    std::vector<Entry> fitted;
    fitted.reserve(list.size() + SpareEntries);
    fitted.assign(list.begin(), list.end());
    list.swap(fitted);
}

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
    Fit(_toStart.entries);
    Fit(_toStart.newcomers);
}

void ComponentUpdater::Run(Component::UpdateKind kind, void (Component::*hook)(), const char* name) {
    StartNewcomers();

    auto& [entries, newcomers] = _lists[kind];
    if (!newcomers.empty()) {
        entries.insert(entries.end(), newcomers.begin(), newcomers.end());
        newcomers.clear();
        Fit(newcomers);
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
    Fit(entries);
}

}  // namespace engine
