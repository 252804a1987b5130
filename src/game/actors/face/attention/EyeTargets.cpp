/*
 * Keeps eye targets twice over, in one flat list and in lists by kind, and answers queries by kind
 * from the latter. `Register` and `Unregister` change both together, and beside each kind's
 * targets they keep an equally long list of owner objects, matched by index. `CollectVisible`
 * walks those owners to drop distant targets before it touches the targets themselves. The queries
 * that fill a caller's list empty it first, so one list can be reused from call to call.
 */
#include "game/actors/face/attention/EyeTargets.h"

#include <algorithm>

namespace fernwick {
namespace {

// Searches the list from the front, and tells the caller whether the target was new, which
// `Register` needs to keep its owners in step.
bool AddOnce(std::vector<Ref<EyeTarget>>& list, EyeTarget& target) {
    if (std::ranges::find(list, Ref(target)) != list.end()) return false;
    list.emplace_back(target);
    return true;
}

/// Where it stood, or -1.
std::ptrdiff_t RemoveFrom(std::vector<Ref<EyeTarget>>& list, const EyeTarget& target) {
    const auto found = std::ranges::find_if(list, [&](const Ref<EyeTarget>& each) { return each.Get() == &target; });
    if (found == list.end()) return -1;
    const std::ptrdiff_t index = found - list.begin();
    list.erase(found);
    return index;
}

}  // namespace

void EyeTargets::Describe(Schema<EyeTargets>& schema) { schema.NoSettings(); }

void EyeTargets::Register(EyeTarget& target) {
    AddOnce(_list, target);
    Kind& kind = _dictionary[target.EyeTargetType()];
    // The owner goes in only beside a new target. Pushed again for a repeated call, it would pair
    // later targets with the wrong objects.
    if (AddOnce(kind.targets, target)) kind.owners.push_back(&target.Owner());
}

void EyeTargets::Unregister(EyeTarget& target) {
    RemoveFrom(_list, target);
    // The kind is asked for again here, so a target must still have the kind it was registered
    // under to be found.
    const auto found = _dictionary.find(target.EyeTargetType());
    if (found == _dictionary.end()) return;
    // Both lists lose the same index, which keeps the pairs together: removing B from A, B, C
    // gives 1, and the owner at 1 goes too.
    if (const std::ptrdiff_t index = RemoveFrom(found->second.targets, target); index >= 0)
        found->second.owners.erase(found->second.owners.begin() + index);
}

// A kind set in two of the masks is appended twice, as nothing here drops duplicates.
bool EyeTargets::GetEyeTargetsByTypes(std::vector<Ref<EyeTarget>>& result,
                                      std::span<const TypeMask<EyeTargetType>> types) const {
    result.clear();
    for (const TypeMask<EyeTargetType>& mask : types) {
        mask.ForEachSetBit([&](int type) {
            if (const auto* list = GetEyeTargetsByType(static_cast<EyeTargetType>(type)))
                result.insert(result.end(), list->begin(), list->end());
        });
    }
    return !result.empty();
}

bool EyeTargets::GetEyeTargetsByTypes(std::vector<Ref<EyeTarget>>& result, std::span<const int> types) const {
    result.clear();
    for (const int type : types) {
        if (const auto* list = GetEyeTargetsByType(static_cast<EyeTargetType>(type)))
            result.insert(result.end(), list->begin(), list->end());
    }
    return !result.empty();
}

// A kind's entry stays after its last target has left, so the answer is then an empty list, not
// null. The pointer holds while other kinds are added, because a map does not move its nodes, but
// the contents change with each registration.
const std::vector<Ref<EyeTarget>>* EyeTargets::GetEyeTargetsByType(EyeTargetType type) const {
    const auto found = _dictionary.find(type);
    return found == _dictionary.end() ? nullptr : &found->second.targets;
}

void EyeTargets::CollectVisible(std::vector<Ref<EyeTarget>>& result, std::span<const int> types,
                                const SceneObject& viewPoint, float distanceSqr, float dotByVector, float dotByForward,
                                const EyeTarget* self, bool (*skip)(const EyeTarget&)) const {
    result.clear();
    // Room for all that could be seen, so that what comes into view adds none: only a target new to the club does.
    size_t candidates = 0;
    for (const int type : types) {
        const auto found = _dictionary.find(static_cast<EyeTargetType>(type));
        if (found != _dictionary.end()) candidates += found->second.targets.size();
    }
    result.reserve(candidates);
    // Every guest looks over every target each frame, so the viewer's pose is read once.
    const Vec3 view = viewPoint.Position();
    const Vec3 viewForward = viewPoint.Forward();
    for (const int type : types) {
        const auto found = _dictionary.find(static_cast<EyeTargetType>(type));
        if (found == _dictionary.end()) continue;
        const Kind& kind = found->second;
        for (size_t i = 0; i < kind.owners.size(); ++i) {
            const SceneObject& owner = *kind.owners[i];
            // Most targets are too far: their facing is not worth working out.
            const Vec3 position = owner.Position();
            // Height is left out. With a limit of 9, an offset of 2 by 2 gives 8 and goes on,
            // while 3 by 1 gives 10 and is dropped.
            const Vec3 offset(position.x - view.x, 0, position.z - view.z);
            if (Dot(offset, offset) > distanceSqr) continue;
            const Ref<EyeTarget>& target = kind.targets[i];
            if (!target || target.Get() == self) continue;
            if (!EyeTarget::IsInFOV(position, owner.Forward(), view, viewForward, distanceSqr, dotByVector,
                                    dotByForward))
                continue;
            // Asked last, so `skip` is given only non-null targets that are in view.
            if (skip && skip(*target)) continue;
            result.push_back(target);
        }
    }
}

}  // namespace fernwick
