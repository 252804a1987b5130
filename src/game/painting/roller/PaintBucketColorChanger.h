#pragma once

#include "engine/base/Geometry.h"
#include "engine/physics/Query.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/UpdateHandle.h"
#include "game/painting/roller/PaintBucketColorData.h"

namespace fernwick {

class PaintBrushVarnish;
class PaintBucketColorArea;
class PersistentUpdateService;

/// A set of paint buckets. A roller dipped into one takes up its paint, and the paint ripples as hard as it was hit.
class PaintBucketColorChanger final : public Component {
public:
    struct ColorPallete {
        static void Describe(Schema<ColorPallete>& schema);

        Asset<PaintBucketColorData> paintData;
        Ref<PaintBucketColorArea> colorArea;
    };

    static void Describe(Schema<PaintBucketColorChanger>& schema);

    /// Inside any of the buckets.
    bool IsBoundsContain(Vec3 point) const;
    /// Fills the palette's areas from those below it, in order: all of them, or only those that are missing.
    void FindColorAreas(bool rewriteAllAreas);

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void FixedUpdateStep(float);
    void OnWaterEnter(PaintBrushVarnish& varnish, const RaycastHit& hit, PaintBucketColorArea& area, Vec3 velocity);

    std::vector<ColorPallete> _colorPalletes;
    float _slapPower = 1;     ///< Ripple strength for each metre per second of the dip.
    float _slapMaxPower = 5;  ///< The strongest ripple.
    Vec2 _minMaxRadius;       ///< Metres of ripple at no strength, and at full strength.
    std::vector<Ref<SceneObject>> _boundsCenters;
    Asset<Sound> _collisionSound;
    Vec3 _boundsSize;  ///< Metres, of each bucket.

    Ref<IAudioService> _audioManager;
    Ref<PersistentUpdateService> _persistentUpdateService;

    std::vector<Bounds> _domainBounds;
    UpdateHandle _updateHandle{this};
    float _time = 0;
};

}  // namespace fernwick
