#pragma once

#include "engine/render/material/Material.h"
#include "engine/scene/tweens/Tween.h"
#include "game/visuals/fade/IToiletFadable.h"
#include "game/visuals/toon/QvToonMaterial.h"

namespace fernwick {

class DistanceCheckAgent;
class DistanceCheckSystem;

/// The restroom's haze on what is carried into it: a roll, a plunger, a bottle takes on the room's smoke over a
/// moment, by a copy of a material that shows it, and loses it again when carried out. A thing that has just been in
/// one of the override areas keeps the look that it has.
class ToiletArea final : public Component {
public:
    static void Describe(Schema<ToiletArea>& schema);

    /// Which material is shown as which hazed one.
    struct MaterialConvertor {
        static void Describe(Schema<MaterialConvertor>& schema);

        Asset<Material> defaultMaterial;
        Asset<Material> fadeMaterial;
    };

    /// What entering did to one renderer, so that leaving undoes exactly that.
    struct AffectedRenderer : std::enable_shared_from_this<AffectedRenderer> {
        Ref<Renderer> renderer;
        std::vector<Asset<Material>> baseMaterials;
        std::vector<Asset<Material>> dynamicMats;
        std::vector<Asset<Material>> fadedMats;
        std::vector<QvToonMaterial> toonFacades;
        Tween fadeTweener;
        float fadeProgress = 0;

        void ApplyFadeColor(float fadeDuration, std::span<const MaterialConvertor> convertors, bool animate);
        void ResetToBaseMaterials(float fadeDuration);
        Tween FadeColor(float from, float to, float fadeDuration);
    };

    /// Those inside, by object.
    bool IsAffected(const IToiletFadable& fadable) const;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAgentEnter(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void OnAgentLeave(DistanceCheckAgent& agent, DistanceCheckArea& area);
    bool IsOverridden(const IToiletFadable& fadable) const;
    /// A hazed thing draws itself with its own copy of the material, so it stays out of the merged meshes while it is
    /// in here, as a resting prop that is kept out on purpose.
    static void KeepOutOfBatches(const IToiletFadable& fadable, bool out);
    Routine KeepOutAgainRoutine(Ref<DistanceCheckAgent> agent);

    float _fadeDuration = 0.3f;  ///< Seconds.
    std::vector<MaterialConvertor> _materialMap;
    std::vector<Ref<DistanceCheckArea>> _overrideFadeAreas;

    Ref<DistanceCheckSystem> _distanceCheckSystem;
    Ref<DistanceCheckArea> _checkArea;
    /// Shared, so that a record dropped on leaving still finishes its fade out.
    std::vector<std::pair<const IToiletFadable*, std::vector<std::shared_ptr<AffectedRenderer>>>> _affectedPickupsMap;
};

}  // namespace fernwick
