#include "game/visuals/batcher/groups/BatchArea.h"

#include "game/spatial/distance/DistanceCheckSystem.h"
#include "game/visuals/batcher/groups/IManagedBatchBehaviour.h"
#include "game/visuals/batcher/groups/IManagedBatchGroup.h"

namespace fernwick {
namespace {

/// Room on the stack for an agent's elements; one with more is gathered into a list.
constexpr size_t ElementsInHand = 32;

/// An agent's elements, without those of any agent nested in it, which has events of its own. Props come and go
/// through the areas all evening, so they are gathered where they are used, without new memory.
class ElementsOf {
public:
    explicit ElementsOf(DistanceCheckAgent& agent) {
        _count = agent.GetComponentsInChildren<IManagedBatchBehaviour>(std::span(_inHand), Inactive::Include);
        _found = std::span(_inHand).first(size_t(_count));
        if (_count == int(ElementsInHand)) {
            _more = agent.GetComponentsInChildren<IManagedBatchBehaviour>(Inactive::Include);
            _found = _more;
        }
        const auto end = std::remove_if(_found.begin(), _found.end(),
                                        [&](IManagedBatchBehaviour* element) { return element->Agent() != &agent; });
        _found = _found.first(size_t(end - _found.begin()));
    }
    auto begin() const { return _found.begin(); }
    auto end() const { return _found.end(); }

private:
    std::array<Ref<IManagedBatchBehaviour>, ElementsInHand> _inHand;
    std::vector<Ref<IManagedBatchBehaviour>> _more;
    std::span<Ref<IManagedBatchBehaviour>> _found;
    int _count = 0;
};

}  // namespace

void BatchArea::Describe(Schema<BatchArea>& schema) {
    schema.Field("useMultipleAreas", &BatchArea::_useMultipleAreas)
        .Field("distanceCheckArea", &BatchArea::_distanceCheckArea)
        .Field("distanceCheckAreas", &BatchArea::_distanceCheckAreas)
        .Field("isAreaDisabled", &BatchArea::_isAreaDisabled);
}

bool BatchArea::CanSkipArea(DistanceCheckArea& area) const { return std::ranges::count(Areas(), Ref(area)) == 0; }

void BatchArea::Inject(Container& services) { services.Fill(_distanceCheckSystem); }

void BatchArea::OnEnable() {
    for (const Ref<DistanceCheckArea>& area : Areas()) {
        const int id = area->InstanceId();
        _distanceCheckSystem->RegisterEventOnInAreaIdAnyAgent(id, {this, &BatchArea::TryAddElementToGroup});
        _distanceCheckSystem->RegisterEventOnLeaveAreaIdAnyAgent(id, {this, &BatchArea::TryRemoveElementFromGroup});
    }
}

void BatchArea::Start() { _batchGroups = GetComponentsInChildren<IManagedBatchGroup>(); }

void BatchArea::OnDisable() {
    if (!_distanceCheckSystem) return;
    for (const Ref<DistanceCheckArea>& area : Areas()) {
        const int id = area.Handle().id;
        _distanceCheckSystem->RemoveEventOnInAreaIdAnyAgent(id, {this, &BatchArea::TryAddElementToGroup});
        _distanceCheckSystem->RemoveEventOnLeaveAreaIdAnyAgent(id, {this, &BatchArea::TryRemoveElementFromGroup});
    }
}

std::span<const Ref<DistanceCheckArea>> BatchArea::Areas() const {
    if (_useMultipleAreas) return _distanceCheckAreas;
    return {&_distanceCheckArea, 1};
}

void BatchArea::TryAddElementToGroup(DistanceCheckAgent& agent, DistanceCheckArea&) {
    if (_isAreaDisabled) return;
    for (IManagedBatchBehaviour* element : ElementsOf(agent)) {
        StartRoutine(SleepCooldownRoutine(element));
        for (IManagedBatchGroup* group : _batchGroups) {
            if (!group || group->GroupMaterial() != element->GroupMaterial()) continue;
            group->SubscribeToBatchElement(*element);
            group->AddElementToGroup(*element);
        }
    }
}

void BatchArea::TryRemoveElementFromGroup(DistanceCheckAgent& agent, DistanceCheckArea&) {
    if (_isAreaDisabled) return;
    for (IManagedBatchBehaviour* element : ElementsOf(agent)) {
        for (IManagedBatchGroup* group : _batchGroups) {
            if (!group || group->GroupMaterial() != element->GroupMaterial()) continue;
            group->UnsubscribeFromBatchElement(*element);
            group->RemoveElementFromGroup(*element);
        }
    }
}

Routine BatchArea::SleepCooldownRoutine(Ref<IManagedBatchBehaviour> element) {
    co_await Seconds(SleepCooldown);
    if (element) element->SetSleeping(false);
}

}  // namespace fernwick
