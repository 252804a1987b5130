#pragma once

#include "engine/base/Color.h"
#include "game/core/sound/IAudioService.h"
#include "game/grab/hints/IHintableTarget.h"
#include "game/messes/cycle/Mess.h"

namespace fernwick {

class InstancedWorldspacePaintable;
class PaintableProgressDetector;

enum class DirtType { Shit, Vomit, Urina, Low };

/// A stain on the floor, which the player wipes away.
class Dirt final : public Mess, public IHintableTarget {
public:
    static void Describe(Schema<Dirt>& schema);

    DirtType GetDirtType() const { return _dirtType; }
    Color MainDirtColor() const { return _mainDirtColor; }
    /// A tool has touched it since it appeared.
    bool WasPainted() const { return _wasPainted; }
    bool IsCleared() const override { return _isCleared; }
    void SetRenderersEnabled(bool enabled);

    SceneObject& Transform() const override { return Owner(); }
    Vec3 HintOffset() const override { return _hintOffset; }
    IncomeType GetIncomeType() const override { return _incomeType; }

    Event<Dirt&> OnStartDraw;
    Event<Dirt&> OnStopDraw;
    Event<Dirt&> OnClear;  ///< Once for each cleaning.

private:
    void Inject(Container& services) override { services.Fill(_audio); }
    void Awake() override;
    void OnEnable() override;
    void OnInitialize() override;
    void OnReset() override;

    void OnStrokeStarted();
    void OnStrokeStopped();
    void OnCleared();
    void OnFillCompleted();

    DirtType _dirtType = DirtType::Shit;
    Color _mainDirtColor;   ///< Of the splashes.
    int _textureIndex = 0;  ///< The layer of the material's fillings that it shows.
    Vec3 _hintOffset{0, 0.3f, 0};
    IncomeType _incomeType = IncomeType::None;  ///< For its hint; the pay goes by its type.
    Ref<PaintableProgressDetector> _progressDetector;
    Ref<InstancedWorldspacePaintable> _paintable;
    Asset<Sound> _cleanSound;

    Ref<IAudioService> _audio;

    Vec3 _authoredScale{1, 1, 1};  ///< Whatever size a guest left it at last time, it comes back at this one.
    bool _wasPainted = false;
    bool _isCleared = false;
};

}  // namespace fernwick
