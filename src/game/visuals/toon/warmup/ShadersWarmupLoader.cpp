/*
 * Runs the shader warmup as a routine spread over frames: first the variant collection, then the
 * database's templates one by one in front of the camera. The version kept in the preferences
 * decides whether anything runs at all.
 */
#include "game/visuals/toon/warmup/ShadersWarmupLoader.h"

#include "engine/platform/Preferences.h"

namespace fernwick {

namespace {

constexpr float ShowingDistance = 10;

}  // namespace

void ShadersWarmupLoader::Describe(Schema<ShadersWarmupLoader>& schema) {
    schema.Field("shadersVersion", &ShadersWarmupLoader::_shadersVersion)
        .Required("renderCamera", &ShadersWarmupLoader::_renderCamera)
        .Required("database", &ShadersWarmupLoader::_database)
        .Field("shaderVariantCollection", &ShadersWarmupLoader::_shaderVariantCollection);
}

Routine ShadersWarmupLoader::WarmupProgressively() {
    // A device with nothing stored reads -1, which differs from the default version 0, so it warms
    // up. Any difference counts, a lower number too.
    if (Preferences::GetInt(ShadersWarmVersionKey, -1) == _shadersVersion) {
        Log::Info("[ShadersWarmupLoader] Shaders already warmed up");
        co_return;
    }
    const double start = Time::Real();
    Log::Info("[ShadersWarmupLoader] Starting shader warmup");
    if (_shaderVariantCollection) _shaderVariantCollection->WarmUp();
    co_await NextFrame();

    for (const Asset<Prefab>& warmed : _database->warmedTemplates) {
        // The camera's place is read afresh for each template, since it may have moved during the
        // frame waited.
        SceneObject& eye = _renderCamera->Owner();
        const Pose pose{eye.Position() + eye.Forward() * ShowingDistance, Euler(0, -90, 0)};
        const Ref<SceneObject> shown = Instantiate(*warmed, pose, &eye);
        co_await NextFrame();
        // The object may have been destroyed during that frame.
        if (!shown) continue;
        // Destruction waits for the end of the frame, which would draw it a second time.
        shown->SetActive(false);
        shown->Destroy();
    }

    const auto milliseconds = static_cast<int64_t>((Time::Real() - start) * 1000);
    Log::Info("[ShadersWarmupLoader] Pipeline warmup completed in {} ms", milliseconds);
    // Stored only after the last template, so a run cut short starts over next time.
    Preferences::SetInt(ShadersWarmVersionKey, _shadersVersion);
    Preferences::Save();
}

}  // namespace fernwick
