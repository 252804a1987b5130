#pragma once

#include "engine/base/Color.h"
#include "engine/render/material/Material.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/scene/tweens/Tween.h"
#include "game/spatial/distance/DistanceCheckArea.h"
#include "game/visuals/toon/QvToonMaterial.h"

namespace fernwick {

class DistanceCheckAgent;
class DistanceCheckSystem;
class IFadable;

/// A tint that things take on while they are inside an area, such as the sea-green of the aquarium's water: what
/// comes in is drawn with a copy of a material that can be tinted, tinted over a moment, and given its own materials
/// back once it has faded out again outside. The player's hand tints itself.
class FadeArea final : public Component {
public:
    static void Describe(Schema<FadeArea>& schema);

    /// Which material is shown as which tintable one; matched by the material itself, or by its shader.
    struct MaterialConvertor {
        static void Describe(Schema<MaterialConvertor>& schema);

        Asset<Material> defaultMaterial;
        Asset<Material> fadeMaterial;
        bool compareByShader = false;
    };

    /// What entering did to one renderer, so that leaving undoes exactly that.
    struct AffectedRenderer : std::enable_shared_from_this<AffectedRenderer> {
        Ref<Renderer> renderer;
        std::vector<Asset<Material>> baseMaterials;
        std::vector<Asset<Material>> dynamicMats;
        std::vector<Asset<Material>> fadedMats;
        /// Per slot, the shader that a shader match took from the shared material.
        std::vector<Asset<Shader>> originalShaders;
        std::vector<QvToonMaterial> toonFacades;
        Tween fadeTweener;
        float fadeProgress = 0;
        Color noFadeColor;
        Color fadeColor;

        void ApplyFadeColor(Color color, float fadeDuration, std::span<const MaterialConvertor> convertors);
        void ResetToBaseMaterials(float fadeDuration);
        Tween FadeColor(float from, float to, float fadeDuration);
        void RestoreOriginalShaders();
    };

    Color FadeColor() const { return _fadeColor; }
    bool IsAffected(const IFadable& fadable) const;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAgentEnter(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void OnAgentLeave(DistanceCheckAgent& agent, DistanceCheckArea& area);

    Color _fadeColor;
    float _fadeDuration = 0.3f;  ///< Seconds.
    std::vector<MaterialConvertor> _materialMap;

    Ref<DistanceCheckSystem> _distanceCheckSystem;
    Ref<DistanceCheckArea> _checkArea;
    /// Shared, so that a record dropped on leaving still finishes its fade out.
    std::vector<std::pair<const IFadable*, std::vector<std::shared_ptr<AffectedRenderer>>>> _affectedPickupsMap;
};

}  // namespace fernwick
