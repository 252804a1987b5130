#pragma once

#include <array>

#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/scene/tweens/Tween.h"
#include "game/actors/face/expressions/BlendshapeSubstract.h"
#include "game/actors/framework/ActorModule.h"

namespace fernwick {

class BodyReferencesModule;

/// Shares the face's channels among all who move them. Each writer passes its own id, and a channel shows the
/// largest value that any writer asks for, damped by other channels and by a limiter, on every skinned mesh of the
/// actor that has a blend shape of the channel's name.
class FaceBlendshapesModule final : public ActorModule {
public:
    static void Describe(Schema<FaceBlendshapesModule>& schema);

    /// `value` is 0 to 1. `None` is ignored.
    void SetBlendshapeValue(FaceBlendshapes channel, float value, int influencer);
    /// What this writer asked for last; 0 if it never wrote.
    float GetBlendshapeValue(FaceBlendshapes channel, int influencer);
    float GetBlendshapeMaxValue(FaceBlendshapes channel);
    /// The channel's blend shape on the first mesh that has it, or -1.
    int GetBlendshapeID(FaceBlendshapes channel);

    /// Eases every channel towards this share of its value over half a second.
    void SetBlendShapeExtraLimiter(float value);
    /// The same, and back to the full value after `time` seconds.
    void SetBlendShapeExtraLimiterForTime(float value, float time);
    float BlendShapeExtraLimiter() const { return _blendShapeExtraLimiter; }

    /// Finds the blend shapes again and forgets every writer, as after a change of meshes.
    void ResetCache();

private:
    struct RendererShapes {
        Ref<SkinnedMeshRenderer> renderer;
        const Mesh* mesh = nullptr;  ///< The one the indices were found on.
        std::array<int, FaceBlendshapesCount> ids;
    };

    void Inject(Container& services) override;
    void InitializeModule() override {}
    void TryInitializeDict();
    /// A renderer whose mesh has been swapped since gets its indices anew.
    void RefreshRenderer(RendererShapes& shapes) const;
    void Rewrite(FaceBlendshapes channel);
    void TweenLimiter(float value);
    Routine LimiterRoutine(float time);

    std::vector<BlendshapeSubstract> _blendshapeSubracts;

    Ref<BodyReferencesModule> _bodyReferences;

    bool _initialized = false;
    std::vector<RendererShapes> _rendererBlendshapeIDs;
    std::array<InfluenceData, FaceBlendshapesCount> _blendshapesArray;
    std::array<std::vector<const BlendshapeSubstract*>, FaceBlendshapesCount> _blendshapeSubractsArray;
    std::array<float, FaceBlendshapesCount> _currentWeights{};
    float _blendShapeExtraLimiter = 1;
    Tween _limiterTween;
    RoutineHandle _limiterRoutine;
};

}  // namespace fernwick
