#pragma once

#include "engine/particles/ParticleSystem.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "game/grab/hints/IHintableTarget.h"
#include "game/messes/cycle/Mess.h"

namespace fernwick {

class InstancedWorldspacePaintable;
class PaintableProgressDetector;

enum class GraffityType { Purple, Black1, Black2, Blue, Black3, Black4, Yellow, Black5, Black6 };

/// One look that a graffito can have.
struct GraffityPallete {
    static void Describe(Schema<GraffityPallete>& schema);

    GraffityType graffityType = GraffityType::Purple;
    Asset<Texture> graffityTexture;  ///< The picture, for people; what shows is the layer below.
    Asset<Texture> compareTexture;   ///< The mask that has to be painted over. Without mipmaps.
    int graffityTextureIndex = 0;    ///< The layer of the material's array of pictures.
};

/// A sprayed picture on a wall, which the player rolls paint over until it is gone.
class Graffity final : public Mess, public IHintableTarget {
public:
    static void Describe(Schema<Graffity>& schema);

    GraffityType GetGraffityType() const { return _graffityType; }
    const Ref<MeshRenderer>& Renderer() const { return _renderer; }
    const Ref<InstancedWorldspacePaintable>& Paintable() const { return _paintable; }
    bool WasPainted() const { return _wasPainted; }
    bool FullyPainted() const { return _fullyPainted; }
    bool IsReseted() const { return _isReseted; }
    void SetIsReseted(bool reseted) { _isReseted = reseted; }
    bool IsCleared() const override { return _fullyPainted; }

    /// Takes on a look, and starts over with it.
    void Initialize(const GraffityPallete& pallete);
    void ResetState();
    /// For a guest who sprays it on: with the option on, only the part up to the progress shows.
    void ChangeDissolveOption(bool state);
    void UpdateDissolveProgress(float dissolvePercentage);

    SceneObject& Transform() const override { return Owner(); }
    Vec3 HintOffset() const override { return _hintOffset; }
    IncomeType GetIncomeType() const override { return IncomeType::GraffityClean; }

    Event<> OnBeginDraw;
    Event<> OnEndDraw;
    Event<> OnPainted;  ///< Once for each covering.

private:
    void Awake() override;
    void Start() override { ChangeDissolveOption(false); }
    void OnEnable() override;
    void OnInitialize() override;
    void OnReset() override { ResetState(); }

    void OnStrokeStarted();
    void OnStrokeStopped();
    void OnPaintingCompleted();

    GraffityType _graffityType = GraffityType::Purple;
    Ref<MeshRenderer> _renderer;
    Ref<InstancedWorldspacePaintable> _paintable;
    Vec3 _hintOffset{0, 0.3f, 0};
    Ref<ParticleSystem> _cleanParticle;
    Ref<PaintableProgressDetector> _progressDetector;

    Asset<Material> _material;
    bool _isInitialized = false;
    bool _wasPainted = false;
    bool _fullyPainted = false;
    bool _isReseted = false;
};

}  // namespace fernwick
