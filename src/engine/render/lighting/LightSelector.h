#pragma once

#include "engine/render/lighting/DrawLighting.h"
#include "engine/render/lighting/ZoneMap.h"
#include "engine/render/pipeline/RenderView.h"

namespace engine {

class Light;
class RenderScene;

/// Picks the few lights that shine on each draw. When more reach it than it may have, the weakest of those it keeps
/// fade as they near the strongest that it drops, so that no light ever pops in or out.
class LightSelector {
public:
    /// Gathers the lights that reach into the view.
    void Prepare(const RenderScene& scene, const RenderView& view, int maxLights);
    void Select(const Bounds& bounds, DrawLighting& result) const;
    /// Whether one draw of `whole`, which holds `part`, lights what lies within `part` as a draw of `part` alone
    /// would: the same ambience, and every light that reaches either in full. A light that reaches `whole` but not
    /// `part` adds nothing within `part`.
    bool LitAlike(const Bounds& whole, const Bounds& part) const;

    /// How a light, switched on or not, would light a draw within `bounds` while it shines: for what is built ahead
    /// of the draw. A light confined to its room needs the scene's zones, which `Prepare` or `GatherZones` gathers.
    enum class Reach { None, Plain, Shaped };
    Reach WouldReach(const Light& light, const Bounds& bounds) const;
    void GatherZones(const RenderScene& scene);

private:
    struct Source {
        Vec3 position;
        float inverseRangeSquared = 0;
        Vec3 color;
        float importance = 0;
        Bounds reach;  ///< Holds all that it lights.
        bool hasCone = false;
        Vec4 cone{0, 0, 0, 1};
        Rect room;
    };
    struct Candidate {
        float score = 0;
        const Source* source = nullptr;
    };

    Source Describe(const Light& light, Vec3 eye) const;
    bool Reaches(const Source& source, const Bounds& bounds) const;
    /// Whether it lights a draw within `bounds` through its cone or up to the walls of its room.
    static bool Shapes(const Source& source, const Bounds& bounds);
    static void Write(const Source& source, float share, const Bounds& bounds, DrawLighting& result);

    ZoneMap _zones;
    std::vector<Source> _sources;
    size_t _maxLights = 0;
    mutable std::vector<Candidate> _candidates;
};

}  // namespace engine
