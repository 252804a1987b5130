#pragma once

#include "game/visuals/batcher/illuminated/SHData.h"
#include "game/visuals/batcher/instancing/BatchInstancingGroup.h"

namespace fernwick {

/// Takes the ambient light of the place where it rests into the merged mesh.
class IlluminatedBatchElement : public BatchableInstancingBehaviour<SHData> {
public:
    static void Describe(Schema<IlluminatedBatchElement>& schema);

    SHData CalculateSHData() const { return SHData::Pack(LightProbes::At(GetRenderer().WorldBounds().center)); }
    SHData CreateDefaultInstanceData() const override { return CalculateSHData(); }

private:
    void OnAwake() override;
    void OnElementWillBeBatched() override { SetInstanceData(CalculateSHData()); }
};

}  // namespace fernwick
