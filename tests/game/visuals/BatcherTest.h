#pragma once

#include "engine/render/lighting/Light.h"
#include "game/visuals/batcher/KqBatcher.h"
#include "game/visuals/batcher/groups/DefaultBatchElement.h"
#include "game/visuals/batcher/groups/DefaultBatchGroup.h"
#include "support/render/PictureTest.h"

namespace fernwick {

/// A camera, the distance checks, and one of the club's batch areas, 10 m wide, around the origin.
class BatcherTest : public test::PictureTest {
protected:
    /// A little more than the first rest, and than the rest after a move.
    static constexpr float FirstRest = 10.2f;
    static constexpr float Rest = 2.1f;

    BatcherTest() {
        Spawn(
            R"({"components": {"DistanceCheckSystem": {}, "DistanceCheckSystemInstaller": {"distanceCheckSystem": "."}}})");
        Spawn(R"({"position": [1, 2, -2], "components": {"Light": {"range": 8}}})");
        group = NewArea({0.5f, 0, 0});
    }

    /// Returns its group for the toon material.
    static Ref<DefaultBatchGroup> NewArea(Vec3 position) {
        SceneObject& area = Spawn(R"({"prefab": "prefabs/visuals/batch_area", "children": {"Area": {"scale": 10}}})");
        area.SetPosition(position);
        return area.Find("Palette")->GetComponent<DefaultBatchGroup>();
    }

    /// A small cube, which has yet to be noticed by an area.
    static Ref<ManagedBatchElement> NewProp(Vec3 position, std::string_view overrides = "{}") {
        const Data cube = Data::Parse(R"({"scale": 0.5, "components": {
            "MeshRenderer": {"mesh": "primitives#cube", "material": "materials/toon"},
            "DistanceCheckAgent": {"agentType": "Pickup"}, "BatchableModel": {}}})",
                                      "cube");
        SceneObject& prop = Spawn(Data::Merge(cube, Data::Parse(overrides, "overrides")).ToString());
        prop.SetPosition(position);
        return prop.GetComponentInChildren<ManagedBatchElement>();
    }

    static bool DrawsItself(Ref<ManagedBatchElement> element) { return !element->GetRenderer().IsSubMeshHidden(0); }
    bool IsEmptyAt(Vec3 point) const { return test::Shows(At(point), Color::Black); }

    Ref<DefaultBatchGroup> group;
};

}  // namespace fernwick
