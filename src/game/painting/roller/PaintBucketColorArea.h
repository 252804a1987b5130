#pragma once

#include "engine/render/renderers/MeshRenderer.h"
#include "game/painting/roller/PaintBucketColorData.h"

namespace fernwick {

/// The paint in one bucket. Its surface keeps two ripples going in its shader, and each slap takes the older slot.
class PaintBucketColorArea final : public Component {
public:
    static void Describe(Schema<PaintBucketColorArea>& schema);

    const Asset<PaintBucketColorData>& PaintData() const { return _paintData; }
    bool IsInitialized() const { return _isInitialized; }
    void Initialize(Asset<PaintBucketColorData> paintData);
    /// A ripple from the position, of the power and reach in metres. Every surface that shares the material moves.
    void Slap(Vec3 position, float power, float range);
    /// The slot that the next slap takes.
    int SlapId() const { return _slapId; }

private:
    void Awake() override;
    void Start() override { Slap({}, 0, 0); }

    Asset<PaintBucketColorData> _paintData;

    Ref<MeshRenderer> _meshRenderer;
    Asset<Material> _material;
    bool _isInitialized = false;
    int _slapId = 0;
};

}  // namespace fernwick
