/*
 * Tints and animates the water's own material. Awake takes that material and both sets of colours,
 * so it has to run before anything calls UpdateUrinaProgress or UpdateWhirl. Those two set the
 * state, colour on one side and whirl strength and speeds on the other, while UpdateStep,
 * registered only while the object is active, moves the two clocks at the speeds last set. The
 * colour state is passed on to the collision component if there is one.
 */
#include "game/messes/toilets/ToiletWater.h"

#include "engine/render/material/Material.h"
#include "engine/render/renderers/Renderer.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/messes/toilets/ToiletWaterCollision.h"

namespace fernwick {
namespace {

const PropertyId WhirlpoolActivityId("_WhirlpoolActivity");
const PropertyId WhirlTimeId("_WhirlTime");
const PropertyId NoiseTimeId("_NoiseTime");
const PropertyId WhirlNoiseColorId("_WhirlNoiseColor");
const PropertyId WhirlDepthColorId("_WhirlDepthColor");
const PropertyId DepthColorId("_DepthColor");
const PropertyId DepthColor2Id("_DepthColor2");
const PropertyId BaseColorId("_BaseColor");

// Brings a value into the range from 0 up to 256, so a clock that runs for long keeps its fine
// steps in a float. 260 gives 260 - 1 * 256 = 4, and since floor rounds down, -4 gives 252.
float Wrap(float value) { return value - std::floor(value / 256) * 256; }

}  // namespace

void ToiletWater::Describe(Schema<ToiletWater>& schema) {
    schema.Field("whirlSpeedRange", &ToiletWater::_whirlSpeedRange)
        .Field("noiseSpeedRange", &ToiletWater::_noiseSpeedRange)
        .Field("maxSwirlStrength", &ToiletWater::_maxSwirlStrength)
        .Required("urinaMaterial", &ToiletWater::_urinaMaterial);
}

void ToiletWater::Inject(Container& services) { services.Fill(_updates); }

void ToiletWater::Awake() {
    const Ref<Renderer> renderer = GetComponent<Renderer>();
    if (!renderer) throw std::runtime_error(fmt::format("{} has no renderer for its water", Owner().Path()));
    _currentMaterial = renderer->OwnMaterial();
    _collision = GetComponent<ToiletWaterCollision>();
    const auto read = [](const PropertyBlock& block) {
        return Colors{block.GetColor(BaseColorId), block.GetColor(WhirlNoiseColorId), block.GetColor(WhirlDepthColorId),
                      block.GetColor(DepthColorId), block.GetColor(DepthColor2Id)};
    };
    // The clean colours are read before anything tints the material. UpdateUrinaProgress writes to
    // these same properties, so a later read would take a mixed colour for clean water.
    _water = read(*_currentMaterial);
    _urina = read(*_urinaMaterial);
    // Sets the speeds to the low ends of their ranges; until then both are 0, whatever the
    // settings say.
    UpdateWhirl(0);
}

void ToiletWater::OnActivateObject() {
    // Start calls this as well as the activation handler, so the flag keeps the step from being
    // registered twice under one handle.
    if (_isRegistered) return;
    _isRegistered = true;
    _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &ToiletWater::UpdateStep}, _updateHandle, false);
}

void ToiletWater::OnDeactivateObject() {
    if (!_isRegistered) return;
    _isRegistered = false;
    _updates->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void ToiletWater::UpdateStep(float deltaTime) {
    // Adds up small steps rather than multiplying the whole time by the speed, so a change of
    // speed does not make the pattern jump.
    _whirlTime = Wrap(_whirlTime + _whirlSpeed * deltaTime);
    _noiseTime = Wrap(_noiseTime + _noiseSpeed * deltaTime);
    _currentMaterial->SetFloat(WhirlTimeId, _whirlTime);
    _currentMaterial->SetFloat(NoiseTimeId, _noiseTime);
}

void ToiletWater::UpdateUrinaProgress(float urinaProgress) {
    _urinaProgress = urinaProgress;
    const float t = std::clamp(urinaProgress, 0.f, 1.f);
    _currentMaterial->SetColor(BaseColorId, Lerp(_water.base, _urina.base, t));
    _currentMaterial->SetColor(WhirlNoiseColorId, Lerp(_water.whirlNoise, _urina.whirlNoise, t));
    _currentMaterial->SetColor(WhirlDepthColorId, Lerp(_water.whirlDepth, _urina.whirlDepth, t));
    _currentMaterial->SetColor(DepthColorId, Lerp(_water.depth, _urina.depth, t));
    _currentMaterial->SetColor(DepthColor2Id, Lerp(_water.depth2, _urina.depth2, t));
    // The splash and hand colours have no blend, they switch: at exactly 0.5 they are still those
    // of clean water. A flush that fades from 1 to 0 turns them back halfway.
    if (_collision) _collision->ChangeColor(urinaProgress > 0.5f);
}

void ToiletWater::UpdateWhirl(float creationProgress) {
    // The limit holds for the material's strength only, and must not be negative, as std::clamp
    // needs its bounds in order. With a limit of 0.6, a progress of 0.8 writes 0.6 here, while the
    // speeds are still worked out from 0.8.
    _currentMaterial->SetFloat(WhirlpoolActivityId, std::clamp(creationProgress, 0.f, _maxSwirlStrength));
    _whirlProgress = creationProgress;
    UpdateSpeed(creationProgress);
}

void ToiletWater::UpdateSpeed(float creationProgress) {
    const float t = std::clamp(creationProgress, 0.f, 1.f);
    _whirlSpeed = std::lerp(_whirlSpeedRange.x, _whirlSpeedRange.y, t);
    _noiseSpeed = std::lerp(_noiseSpeedRange.x, _noiseSpeedRange.y, t);
}

}  // namespace fernwick
