#pragma once

#include "engine/render/renderers/Renderer.h"

namespace engine {

/// Shows one of several sets of renderers, a plainer one the farther away it is. While it is disabled, every renderer
/// that is enabled is drawn.
class LodGroup final : public Component {
public:
    using Level = std::vector<Ref<Renderer>>;
    static constexpr int Automatic = -1;

    static void Describe(Schema<LodGroup>& schema);

    const std::vector<Level>& Levels() const { return _levels; }
    /// The first level that lists the renderer, or -1 if none does.
    int LevelOf(const Renderer& renderer) const;
    /// Whether the nearest group on or above the renderer's object, switched on or not, lists it only among its plainer
    /// levels: it stands in for a finer renderer, and what is done for that one need not be done again for it.
    static bool IsCoarseDetail(const Renderer& renderer);
    /// Level i is shown up to `distances[i]`. A level without a distance has no end; past the last level nothing shows.
    void SetLevels(std::vector<Level> levels, std::vector<float> distances);
    /// Multiplies all the distances.
    void SetDistanceScale(float scale) { _distanceScale = scale; }

    void ForceLevel(int level) { _forcedLevel = level; }
    /// The level of the last culling; the number of levels if none was shown.
    int CurrentLevel() const { return _currentLevel; }

    /// `reach` stretches the distances: above 1 for a camera that zooms in, or a device that can afford more.
    void Choose(Vec3 eye, float reach);

private:
    void OnEnable() override;
    void OnDisable() override;
    void Show(int level);
    /// The renderer whose box the distance is taken to while the level shows.
    const Renderer* SampleOf(int level) const;
    int LevelAt(const Renderer* sample, Vec3 eye, float reach) const;

    std::vector<Level> _levels;
    std::vector<float> _distances;  ///< Metres, as seen with a field of view of 60 degrees.
    float _distanceScale = 1;

    int _forcedLevel = Automatic;
    int _currentLevel = Automatic;
};

}  // namespace engine
