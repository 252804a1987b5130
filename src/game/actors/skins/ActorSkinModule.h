#pragma once

#include "engine/render/renderers/LodGroup.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/scene/tweens/Tween.h"
#include "game/actors/framework/ActorModule.h"
#include "game/actors/skins/ActorSkinRuntime.h"

namespace engine {
struct CullingEvent;
}

namespace fernwick {

class BodyReferencesModule;
class CullingGroupElement;
class SkinShapeModule;

/// Puts a skin on one actor: its meshes on every detail level, a material of its own with the actor's colours, the
/// eyes where the head has them and the body's fatness. It also hides the body while the actor is out of sight.
class ActorSkinModule final : public ActorModule {
public:
    static void Describe(Schema<ActorSkinModule>& schema);

    /// May be called again; each call dresses the actor anew and raises `OnSkinSetup`, before `IsSetup` turns true.
    void Setup(ActorSkinRuntime& skin);
    /// Tweens the iris of every material, leaving the skin's own colour to come back to.
    void UpdateEyeColor(Color targetColor, float duration);
    void ResetEyeColor(float duration) { UpdateEyeColor(_eyeColor, duration); }
    /// Counts the actor as dressed in what the scene gave it, when no skin could be had for it.
    void KeepPresentLook() { _isSetup = true; }

    fernwick::SkinType SkinType() const { return _skinType; }
    fernwick::Gender Gender() const { return _gender; }
    bool IsMale() const { return _gender == fernwick::Gender::Male; }
    bool IsSetup() const { return _isSetup; }
    std::span<const Ref<SkinnedMeshRenderer>> LodRenderers() const { return _lodRenderers; }
    std::span<const Asset<Material>> Materials() const { return _materials; }
    Color SkinColor() const { return _skinColor; }
    Color HairColor() const { return _hairColor; }
    Color EyeColor() const { return _eyeColor; }
    Color HairFresnelColor() const { return _hairFresnelColor; }
    Vec4 ClothIndex() const { return _clothIndex; }
    float OverlayIndex() const { return _overlayIndex; }

    /// Those that wait for the dressing, such as a face whose meshes change with it.
    Event<> OnSkinSetup;

    const PropertyId SkinColorHash{"_SkinColor"};
    const PropertyId HairColorHash{"_HairColor"};
    const PropertyId EyeColorHash{"_EyeColor"};
    const PropertyId HairFresnelColorHash{"_HairFresnelColor"};
    const PropertyId ClothIndexHash{"_ClothIndex"};
    const PropertyId OverlayIndexHash{"_OverlayIndex"};
    const PropertyId HasMakeupHash{"_HasMakeup"};

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void InitializeModule() override {}
    void SetupTextureArrays(ActorSkinRuntime& skin);
    void SetupMaterials(const ActorSkinRuntime& skin);
    void PutOnMeshes(const ActorSkinRuntime& skin, bool allMaterials);
    void OnCullingStateChanged(const CullingEvent& change);

    fernwick::SkinType _skinType = fernwick::SkinType::Regular;
    Ref<LodGroup> _lodGroup;
    Ref<CullingGroupElement> _cullingGroupElement;
    std::vector<Ref<SkinnedMeshRenderer>> _lodRenderers;       ///< One a detail level, the nearest first.
    std::vector<Ref<SceneObject>> _additionalCullableObjects;  ///< Hidden and shown with the body.

    Ref<BodyReferencesModule> _bodyReferencesModule;
    Ref<SkinShapeModule> _skinShapeModule;

    fernwick::Gender _gender = fernwick::Gender::Male;
    bool _isSetup = false;
    std::vector<Asset<Material>> _materials;
    Sequence _eyeColorTweener;
    Color _skinColor = Color::Clear, _hairColor = Color::Clear, _hairFresnelColor = Color::Clear;
    Color _eyeColor = Color::Clear;
    Vec4 _clothIndex;
    float _overlayIndex = 0;
};

}  // namespace fernwick
