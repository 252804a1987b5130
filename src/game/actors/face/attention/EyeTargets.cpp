#include "game/actors/face/attention/EyeTargets.h"

#include <algorithm>

namespace fernwick {
namespace {

void AddOnce(std::vector<Ref<EyeTarget>>& list, EyeTarget& target) {
    if (std::ranges::find(list, Ref(target)) == list.end()) list.emplace_back(target);
}

void RemoveFrom(std::vector<Ref<EyeTarget>>& list, const EyeTarget& target) {
    const auto found = std::ranges::find_if(list, [&](const Ref<EyeTarget>& each) { return each.Get() == &target; });
    if (found != list.end()) list.erase(found);
}

}  // namespace

void EyeTargets::Describe(Schema<EyeTargets>& schema) { schema.NoSettings(); }

void EyeTargets::Register(EyeTarget& target) {
    AddOnce(_list, target);
    AddOnce(_dictionary[target.EyeTargetType()], target);
}

void EyeTargets::Unregister(EyeTarget& target) {
    RemoveFrom(_list, target);
    if (const auto found = _dictionary.find(target.EyeTargetType()); found != _dictionary.end())
        RemoveFrom(found->second, target);
}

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

const std::vector<Ref<EyeTarget>>* EyeTargets::GetEyeTargetsByType(EyeTargetType type) const {
    const auto found = _dictionary.find(type);
    return found == _dictionary.end() ? nullptr : &found->second;
}

void EyeTargets::CollectVisible(std::vector<Ref<EyeTarget>>& result, std::span<const int> types,
                                const SceneObject& viewPoint, float distanceSqr, float dotByVector, float dotByForward,
                                const EyeTarget* self, bool (*skip)(const EyeTarget&)) const {
    result.clear();
    // Every guest looks over every target each frame, so the viewer's pose is read once.
    const Vec3 view = viewPoint.Position();
    const Vec3 viewForward = viewPoint.Forward();
    for (const int type : types) {
        const auto* list = GetEyeTargetsByType(static_cast<EyeTargetType>(type));
        if (!list) continue;
        for (const Ref<EyeTarget>& target : *list) {
            if (!target || target.Get() == self) continue;
            const SceneObject& owner = target->Owner();
            // Most targets are too far: their facing is not worth working out.
            const Vec3 position = owner.Position();
            const Vec3 offset(position.x - view.x, 0, position.z - view.z);
            if (Dot(offset, offset) > distanceSqr) continue;
            if (!EyeTarget::IsInFOV(position, owner.Forward(), view, viewForward, distanceSqr, dotByVector,
                                    dotByForward))
                continue;
            if (skip && skip(*target)) continue;
            result.push_back(target);
        }
    }
}

}  // namespace fernwick
