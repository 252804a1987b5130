#include "engine/render/renderers/LodGroup.h"

#include "engine/render/pipeline/RenderScene.h"

namespace engine {

void LodGroup::Describe(Schema<LodGroup>& schema) {
    schema.Field("levels", &LodGroup::_levels).Field("distances", &LodGroup::_distances);
}

void LodGroup::SetLevels(std::vector<Level> levels, std::vector<float> distances) {
    Show(Automatic);
    _levels = std::move(levels);
    _distances = std::move(distances);
}

int LodGroup::LevelOf(const Renderer& renderer) const {
    const auto lists = [&](const Level& level) {
        return std::ranges::count(level, &renderer, &Ref<Renderer>::Get) > 0;
    };
    const auto found = std::ranges::find_if(_levels, lists);
    return found == _levels.end() ? -1 : static_cast<int>(found - _levels.begin());
}

bool LodGroup::IsCoarseDetail(const Renderer& renderer) {
    const Ref<LodGroup> group = renderer.GetComponentInParent<LodGroup>(Inactive::Include);
    return group && group->LevelOf(renderer) > 0;
}

int LodGroup::LevelAt(const Renderer* sample, Vec3 eye, float reach) const {
    const float distance = Distance(eye, sample ? sample->WorldBounds().center : Owner().Position());
    const int limited = static_cast<int>(Min(_levels.size(), _distances.size()));
    int level = 0;
    while (level < limited && distance > _distances[level] * _distanceScale * reach) ++level;
    return level;
}

const Renderer* LodGroup::SampleOf(int level) const {
    const bool listed = level >= 0 && level < std::ssize(_levels) && !_levels[level].empty();
    if (listed) return _levels[level].front().Get();
    return _levels.empty() || _levels.back().empty() ? nullptr : _levels.back().front().Get();
}

void LodGroup::Choose(Vec3 eye, float reach) {
    int level = Min(_forcedLevel, static_cast<int>(_levels.size()) - 1);
    if (level == Automatic) {
        // A ragdoll leaves its object behind, so the distance is to what is drawn: the level shown now, whose bounds
        // the culling asks for next and finds worked out (the plainest while none is). The levels' boxes lie a little
        // apart, so the level that takes over is the one that its own box says; where that is the level shown, it
        // stays, or a guest standing at the edge would change levels every frame.
        level = LevelAt(SampleOf(_currentLevel), eye, reach);
        if (level != _currentLevel && _currentLevel != Automatic) level = LevelAt(SampleOf(level), eye, reach);
    }
    if (level != _currentLevel) Show(level);
}

void LodGroup::OnEnable() { GetSystem<RenderScene>().lodGroups.push_back(this); }

void LodGroup::OnDisable() {
    std::erase(GetSystem<RenderScene>().lodGroups, this);
    Show(Automatic);
}

void LodGroup::Show(int level) {
    const auto mark = [](const Level& renderers, bool outOfDetail) {
        for (Renderer* renderer : renderers) {
            if (renderer) renderer->_outOfDetail = outOfDetail;
        }
    };
    _currentLevel = level;
    for (const Level& renderers : _levels) mark(renderers, level != Automatic);
    if (level != Automatic && level < std::ssize(_levels)) mark(_levels[level], false);
}

}  // namespace engine
