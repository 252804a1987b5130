/*
 * Dresses one actor from a runtime skin record. `Setup` places the eyes, keeps the colours for the
 * getters and then takes one of two routes: a record with a runtime material gets one clone of it,
 * with clothes and hair overlay chosen by index, while the others go through `SetupMaterials`.
 * Both routes leave their result in `_materials` and end in `PutOnMeshes`. The eye tween later
 * works on those same materials, and culling events switch the renderers on and off independently
 * of the dressing.
 */
#include "game/actors/skins/ActorSkinModule.h"

#include "engine/base/Random.h"
#include "engine/render/material/MaterialTweens.h"
#include "engine/render/pipeline/CullingGroup.h"
#include "engine/scene/Tweens.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/skins/SkinShapeModule.h"
#include "game/spatial/culling/CullingGroupElement.h"

namespace fernwick {
namespace {

/// The entry at `index`, or 0 past the end.
int LayerAt(const std::vector<int>& layers, int index) {
    // A negative index gives 0 as well. The variant count comes from the base list alone, so the
    // surface list may be shorter: with base {4, 7} and surface {2}, variant 1 gives layers 7 and
    // 0.
    return index >= 0 && index < std::ssize(layers) ? layers[index] : 0;
}

}  // namespace

void ActorSkinModule::Describe(Schema<ActorSkinModule>& schema) {
    schema.Extends<ActorModule>()
        .Field("skinType", &ActorSkinModule::_skinType)
        .Field("lodGroup", &ActorSkinModule::_lodGroup)
        .Field("cullingGroupElement", &ActorSkinModule::_cullingGroupElement)
        .Field("lodRenderers", &ActorSkinModule::_lodRenderers)
        .Field("additionalCullableObjects", &ActorSkinModule::_additionalCullableObjects);
}

// `Setup` uses the body references without a check, whereas the shape module is optional and may
// stay null.
void ActorSkinModule::Inject(Container& services) {
    services.Fill(_bodyReferencesModule);
    _skinShapeModule = services.TryResolve<SkinShapeModule>();
}

void ActorSkinModule::OnEnable() {
    // Without a culling element nothing in this module hides the body.
    if (_cullingGroupElement) {
        ListenWhileEnabled(_cullingGroupElement, &CullingGroupElement::OnCullingStateChanged,
                           &ActorSkinModule::OnCullingStateChanged);
    }
}

void ActorSkinModule::Setup(ActorSkinRuntime& skin) {
    _gender = skin.Gender;
    const Vec3 eye = skin.LeftEyeBonePos;
    if (const Ref<SceneObject> left = _bodyReferencesModule->LeftEyeTransform()) left->SetLocalPosition(eye);
    // The eyes sit symmetrically about the head's x = 0 plane, so a left eye at (-0.03, 0.1, 0.08)
    // puts the right one at (0.03, 0.1, 0.08).
    if (const Ref<SceneObject> right = _bodyReferencesModule->RightEyeTransform()) {
        right->SetLocalPosition({-eye.x, eye.y, eye.z});
    }
    _skinColor = skin.SkinColor;
    _hairColor = skin.HairColor;
    _hairFresnelColor = skin.HairFresnelColor;
    _eyeColor = skin.EyeColor;
    // A record whose runtime material is null, for instance because the randomizer could not load
    // it, is still dressed, by way of `SetupMaterials`.
    if (skin.RuntimeMaterial) {
        SetupTextureArrays(skin);
    } else {
        SetupMaterials(skin);
    }
    if (_skinShapeModule) _skinShapeModule->SetupBoneOffsets(skin.Fatness);
    // Raised only after materials, meshes and bone offsets are in place, so listeners can read
    // them from this module.
    OnSkinSetup();
    _isSetup = true;
}

void ActorSkinModule::SetupTextureArrays(ActorSkinRuntime& skin) {
    if (_materials.empty()) _materials.resize(1);
    // The clone keeps this actor's colours and layers off the loaded material, which other copies
    // of the skin also refer to.
    const Asset<Material> material = skin.RuntimeMaterial->Clone();
    _materials[0] = material;
    // Only males have makeup forced off, by keyword and by property; for the others the material's
    // own setting stands.
    if (skin.Gender == fernwick::Gender::Male) {
        material->DisableKeyword("QV_HAS_MAKEUP");
        material->SetFloat(HasMakeupHash, 0);
    }
    // Every actor that wears the record draws its own clothes, and the record keeps the last draw.
    if (skin.ClothingVariantCount >= 1) skin.SelectedClothingIndex = Random::Range(0, skin.ClothingVariantCount);
    const int base = LayerAt(skin.ClothingBaseMapIndices, skin.SelectedClothingIndex);
    const int surface = LayerAt(skin.ClothingSurfaceMapIndices, skin.SelectedClothingIndex);
    // The base layer travels in x and the surface layer in y; z and w stay 0.
    _clothIndex = Vec4(static_cast<float>(base), static_cast<float>(surface), 0, 0);
    _overlayIndex = static_cast<float>(skin.OverlayIndex);
    material->SetVector(ClothIndexHash, _clothIndex);
    material->SetColor(SkinColorHash, skin.SkinColor);
    material->SetColor(HairColorHash, skin.HairColor);
    material->SetColor(EyeColorHash, skin.EyeColor);
    material->SetColor(HairFresnelColorHash, skin.HairFresnelColor);
    material->SetFloat(OverlayIndexHash, _overlayIndex);
    PutOnMeshes(skin, false);
}

void ActorSkinModule::SetupMaterials(const ActorSkinRuntime& skin) {
    if (!skin.Materials.empty()) {
        _materials.clear();
        // A null entry stays in the list as null, so that the materials after it keep their slots.
        for (const Asset<Material>& material : skin.Materials)
            _materials.push_back(material ? material->Clone() : nullptr);
    } else if (!_lodRenderers.empty() && _lodRenderers[0]) {
        // Without copies the colours land on materials that other actors may share.
        _materials = _lodRenderers[0]->SharedMaterials();
    }
    for (const Asset<Material>& material : _materials) {
        if (!material) continue;
        material->SetColor(SkinColorHash, skin.SkinColor);
        material->SetColor(HairColorHash, skin.HairColor);
        material->SetColor(EyeColorHash, skin.EyeColor);
        material->SetColor(HairFresnelColorHash, skin.HairFresnelColor);
    }
    PutOnMeshes(skin, true);
}

// Expects `skin.LODMeshes` to be set, though the list may be empty, in which case the renderers
// keep their meshes. With `allMaterials` false each renderer gets just the first material, so
// `_materials` must not be empty then.
void ActorSkinModule::PutOnMeshes(const ActorSkinRuntime& skin, bool allMaterials) {
    const std::vector<Asset<Mesh>>& meshes = *skin.LODMeshes;
    for (size_t r = 0; r < _lodRenderers.size(); ++r) {
        const Ref<SkinnedMeshRenderer>& renderer = _lodRenderers[r];
        if (!renderer) continue;
        // A skin with fewer levels than the body wears its farthest on the rest.
        if (!meshes.empty()) {
            // With 2 meshes and 4 renderers the picks are 0, 1, 1, 1. The check for an empty list
            // above also keeps the unsigned `size() - 1` from wrapping. A null mesh leaves the
            // renderer with the one it has.
            if (const Asset<Mesh>& mesh = meshes[Min(r, meshes.size() - 1)]) renderer->SetSharedMesh(mesh);
        }
        if (allMaterials) {
            renderer->SetSharedMaterials(_materials);
        } else {
            renderer->SetSharedMaterials({_materials[0]});
        }
    }
}

void ActorSkinModule::OnCullingStateChanged(const CullingEvent& change) {
    if (_lodRenderers.empty()) return;
    const bool visible = change.isVisible;
    if (_lodGroup) _lodGroup->SetEnabled(visible);
    for (const Ref<SkinnedMeshRenderer>& renderer : _lodRenderers) {
        if (renderer) renderer->SetEnabled(visible);
    }
    for (const Ref<SceneObject>& object : _additionalCullableObjects) {
        if (object) object->SetActive(visible);
    }
}

void ActorSkinModule::UpdateEyeColor(Color targetColor, float duration) {
    // The earlier tween has to go first, or two of them would write the same eye colour at once.
    // The new ones are joined, so that all the materials change together.
    _eyeColorTweener.Kill();
    _eyeColorTweener = Tweens::NewSequence(this);
    for (const Asset<Material>& material : _materials) {
        if (material) _eyeColorTweener.Join(Tweens::MaterialColor(*material, EyeColorHash, targetColor, duration));
    }
}

}  // namespace fernwick
