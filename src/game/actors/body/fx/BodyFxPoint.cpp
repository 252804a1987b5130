#include "game/actors/body/fx/BodyFxPoint.h"

#include "game/pooling/effects/ParticlesPool.h"

namespace fernwick {

void BodyFxPoint::Describe(Schema<BodyFxPoint>& schema) {
    schema.Field("fxPoint", &BodyFxPoint::fxPoint).Field("fxScale", &BodyFxPoint::fxScale);
}

void PlayAtBodyPoints(ParticlesPool& pool, std::span<const BodyFxPoint> points,
                      std::vector<Ref<ParticleSystem>>* played) {
    for (const BodyFxPoint& point : points) {
        if (!point.fxPoint) continue;
        ParticleSystem& fx = pool.GetParticle();
        SceneObject& object = fx.Owner();
        object.SetPosition(point.fxPoint->Position());
        object.SetRotation(point.fxPoint->Rotation());
        // Sized in the world's space before it rides on the point, whatever the bone's own scale.
        object.SetParent(nullptr);
        object.SetLocalScale(Vec3(point.fxScale));
        object.SetParent(point.fxPoint.Get());
        object.SetActive(true);
        fx.Play();
        if (played) played->push_back(&fx);
    }
}

void BodyLook::Save(std::span<const Ref<Renderer>> renderers) {
    if (_renderers.size() != renderers.size() || !std::equal(renderers.begin(), renderers.end(), _renderers.begin())) {
        _renderers.assign(renderers.begin(), renderers.end());
        _own.assign(_renderers.size(), {});
    }
    for (size_t i = 0; i < _renderers.size(); ++i) {
        if (!_renderers[i]) continue;
        // Saved while the other look is on, that look would stay for good.
        if (_laidOver && !_own[i].empty()) continue;
        _own[i] = _renderers[i]->SharedMaterials();
    }
}

// Slot by slot, in the renderer's own list: a guest is shocked or frozen again and again, and a new list for each
// renderer each time would take memory in the middle of the evening.
void BodyLook::LayOver(const Asset<Material>& material, const Asset<Material>& except) {
    _laidOver = true;
    for (const Ref<Renderer>& renderer : _renderers) {
        if (!renderer) continue;
        const std::vector<Asset<Material>>& materials = renderer->SharedMaterials();
        for (int slot = 0; slot < std::ssize(materials); ++slot)
            if (!materials[slot] || materials[slot] != except) renderer->SetSharedMaterial(material, slot);
    }
}

void BodyLook::TakeOff() {
    _laidOver = false;
    for (size_t i = 0; i < _renderers.size(); ++i) {
        if (!_renderers[i] || _own[i].empty()) continue;
        Renderer& renderer = *_renderers[i];
        const size_t slots = std::min(renderer.SharedMaterials().size(), _own[i].size());
        for (size_t slot = 0; slot < slots; ++slot) renderer.SetSharedMaterial(_own[i][slot], static_cast<int>(slot));
    }
}

}  // namespace fernwick
