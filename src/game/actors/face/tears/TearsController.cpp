/*
 * Makes a fixed set of drops at start and hands them out in turn, so that crying creates none. A
 * drop goes to the back of the queue as it is taken, and nobody gives it back. When drops are
 * taken quickly, one may therefore come round again while it still falls.
 */
#include "game/actors/face/tears/TearsController.h"

#include "engine/base/Random.h"

namespace fernwick {

void TearsController::Describe(Schema<TearsController>& schema) {
    schema.Field("scale", &TearsController::_scale)
        .Field("dissolveDelay", &TearsController::_dissolveDelay)
        .Required("tearBuffer", &TearsController::_tearBuffer)
        .Required("tear", &TearsController::_tear)
        .Field("maxProjectiles", &TearsController::_maxProjectiles);
}

void TearsController::Start() {
    for (int index = 0; index < _maxProjectiles; ++index) {
        SceneObject& drop = InstantiateInactive(*_tear, _tearBuffer.Get());
        const Ref<Tear> tear = drop.GetComponent<Tear>();
        if (!tear) {
            Log::Error("The drop {} has no Tear", drop.Path());
            drop.Destroy();
            // The others would come from the same prefab, so the loop ends here.
            return;
        }
        drop.SetLocalScale(Vec3(Random::Range(_scale)));
        tear->SetDissolveDelay(Random::Range(_dissolveDelay));
        drop.SetActive(false);
        tear->SetSeed(Random::Range(0.0f, 100.0f));
        tear->OwnMaterials();
        _tearPieces.push_back(tear);
    }
}

void TearsController::OnDestroy() {
    for (const Ref<Tear>& tear : _tearPieces) {
        // A falling drop has left the buffer for the scene's root, so each is destroyed by itself.
        if (tear) tear->Owner().Destroy();
    }
    _tearPieces.clear();
}

Ref<Tear> TearsController::GetTearPiece() {
    while (!_tearPieces.empty() && !_tearPieces.front()) _tearPieces.pop_front();
    if (_tearPieces.empty()) return nullptr;
    const Ref<Tear> tear = _tearPieces.front();
    _tearPieces.pop_front();
    _tearPieces.push_back(tear);
    return tear;
}

}  // namespace fernwick
