#pragma once

#include "game/actors/framework/ActorsTest.h"
#include "game/actors/splines/SplineContainer.h"
#include "game/actors/splines/SplineEvaluateSystem.h"
#include "game/actors/splines/SplinePoint.h"

namespace fernwick {

/// A scene with the job manager and the spline evaluation, and a way to lay paths and points in it.
class SplinesTest : public ActorsTest {
protected:
    SplinesTest() {
        Spawn(R"({"components": {"UltimateJobManager": {}, "UltimateJobManagerInstaller": {"instance": "."},
                                 "SplineEvaluateSystemInstaller": {}}})");
        system = Scenes::Services().TryResolve<SplineEvaluateSystem>();
    }

    /// A straight path along the world's x axis, `metres` long, from `start`.
    static SplineContainer& StraightPath(float metres, Vec3 start = {0, 0, 0}) {
        return *Spawn(fmt::format(R"({{"position": [{}, {}, {}], "components": {{"SplineContainer": {{
                          "splines": [{{"points": [[0, 0, 0], [{}, 0, 0]]}}]}}}}}})",
                                  start.x, start.y, start.z, metres))
                    .GetComponent<SplineContainer>();
    }

    static SplinePoint& NewPoint(std::string_view settings = R"("maxSpeed": 2)") {
        return *Spawn(fmt::format(R"({{"components": {{"SplinePoint": {{{}}}}}}})", settings))
                    .GetComponent<SplinePoint>();
    }

    Ref<SplineEvaluateSystem> system;
};

}  // namespace fernwick
