#pragma once

#include "game/actors/framework/ActorModule.h"
#include "game/actors/skins/variation/SkinColorData.h"

namespace fernwick {

class BodyReferencesModule;

/// Gives every material of the body's skin renderers one colour of a palette.
class SkinColorModule final : public ActorModule {
public:
    static void Describe(Schema<SkinColorModule>& schema);

    void SetupColor();

private:
    void Inject(Container& services) override;
    void InitializeModule() override {}

    std::string _colorFieldName = "_BaseColor";  ///< The colour property that the palette sets.
    Asset<SkinColorData> _skinColorData;

    Ref<BodyReferencesModule> _bodyReferences;
};

}  // namespace fernwick
