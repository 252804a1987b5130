/*
 * As the model wakes, this goes through its mesh renderers and adds a batch element for each
 * sub-mesh drawn with a listed material. The material list is loaded anew on each wake, and the
 * parts to be passed over are sorted out before any material is compared. Each new element gets
 * its group material and sub-mesh in the callback given to AddComponent.
 */
#include "game/visuals/batcher/groups/BatchableModel.h"

#include "engine/render/renderers/LodGroup.h"
#include "game/visuals/batcher/groups/DefaultBatchElement.h"

namespace fernwick {
namespace {

/// Before the scripts that look for the elements as they wake.
constexpr int WakeOrder = -100;

struct BatchedMaterials {
    struct Entry {
        static void Describe(Schema<Entry>& schema) {
            schema.Required("material", &Entry::material).Required("groupMaterial", &Entry::groupMaterial);
        }

        Asset<Material> material;
        BatchGroupMaterial groupMaterial;
    };

    static void Describe(Schema<BatchedMaterials>& schema) { schema.Required("entries", &BatchedMaterials::entries); }

    std::vector<Entry> entries;
};

}  // namespace

void BatchableModel::Describe(Schema<BatchableModel>& schema) {
    schema.ExecutionOrder(WakeOrder).Field("leaveOut", &BatchableModel::leaveOut);
}

bool BatchableModel::IsLeftOut(const SceneObject& part) const {
    // A reference that is unset matches nothing, so an empty entry in the list leaves out no part.
    return std::ranges::any_of(leaveOut, [&](const Ref<SceneObject>& out) { return out && part.IsChildOf(*out); });
}

void BatchableModel::Awake() {
    const Asset<BatchedMaterials> listed = Assets::Load<BatchedMaterials>("config/batched_materials");
    for (MeshRenderer* renderer : GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->SharedMesh() || renderer->GetComponent<BatchableBehaviour>() ||
            LodGroup::IsCoarseDetail(*renderer) || IsLeftOut(renderer->Owner()))
            continue;
        for (const BatchedMaterials::Entry& entry : listed->entries) {
            // A mesh whose sub-meshes 0 and 2 have the listed material gets two elements. The
            // check for an existing element must stay outside these loops, or the first one added
            // would keep the second from being made.
            for (int subMesh = 0; subMesh < renderer->SharedMesh()->SubMeshCount(); ++subMesh) {
                if (renderer->SharedMaterial(subMesh) != entry.material) continue;
                renderer->Owner().AddComponent<DefaultBatchElement>(
                    [&](DefaultBatchElement& element) { element.SetUp(entry.groupMaterial, subMesh); });
            }
        }
    }
}

}  // namespace fernwick
