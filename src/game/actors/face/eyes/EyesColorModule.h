#pragma once

#include "engine/render/renderers/Renderer.h"
#include "game/actors/face/eyes/EyesColorData.h"
#include "game/actors/framework/ActorModule.h"

namespace fernwick {

/// Knows the iris colours and the names by which the eye shader takes them. The skin module colours the eyes in
/// the club; this only draws a colour of its own when it starts.
class EyesColorModule final : public ActorModule {
public:
    static void Describe(Schema<EyesColorModule>& schema);

    static constexpr std::string_view IRIS_COLOR = "_IrisColor";
    static constexpr std::string_view IRIS_SIZE = "_IrisSize";
    static constexpr std::string_view PUPIL_COLOR = "_PupilColor";
    static constexpr std::string_view PUPIL_SIZE = "_PupilSize";

    /// On every material of the renderer, shared with whoever else uses them.
    void SetIrisColor(Renderer& renderer, Color color) const;
    /// The colour drawn at start, or -1 before then or when there are none.
    int ColorIndex() const { return _colorIndex; }

private:
    void InitializeModule() override;

    Asset<EyesColorData> eyesColorData;
    int _colorIndex = -1;
};

}  // namespace fernwick
