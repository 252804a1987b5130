/*
 * Keeps the material slots that renderers draw with and turns them into draws, one for each slot.
 * Enabling settles the slots and enters the renderer in the `RenderScene`; disabling takes it out
 * again. Changes to the slots raise `_lookVersion`, which tells readers to look again.
 */
#include "engine/render/renderers/Renderer.h"

#include "engine/render/mesh/Mesh.h"
#include "engine/render/pipeline/RenderScene.h"

namespace engine {

void Renderer::Describe(Schema<Renderer>& schema) {
    schema.Field("materials", &Renderer::_materials)
        .Field("material", &Renderer::_materialOfAllSlots)
        .Field("properties", &Renderer::_properties)
        .Field("sortingOrder", &Renderer::_sortingOrder)
        .AfterRead(&Renderer::SpreadMaterial);
}

void Renderer::SetSharedMaterials(std::vector<Asset<Material>> materials) {
    _materials = std::move(materials);
    ++_lookVersion;
}

bool Renderer::ShowsThroughWalls() const {
    return std::ranges::any_of(_materials, [](const Asset<Material>& material) {
        // Read straight from the properties: a material whose colour changes every frame would otherwise work out
        // its whole state again for each renderer that asks.
        return material && RenderState::DepthTestOf(*material) == CompareFunction::Always;
    });
}

Asset<Material> Renderer::SharedMaterial(int slot) const {
    return slot >= 0 && slot < std::ssize(_materials) ? _materials[slot] : nullptr;
}

void Renderer::SetSharedMaterial(Asset<Material> material, int slot) {
    // Slots skipped over by growing stay null: setting slot 2 of an empty list leaves 0 and 1
    // empty. A negative slot does not grow the list, and `at` throws.
    if (slot >= std::ssize(_materials)) _materials.resize(slot + 1);
    _materials.at(slot) = std::move(material);
    ++_lookVersion;
}

Asset<Material> Renderer::OwnMaterial(int slot) {
    if (!SharedMaterial(slot)) throw std::out_of_range(fmt::format("{} has no material {}", Owner().Path(), slot));
    Asset<Material>& material = _materials[slot];
    _ownMaterials.resize(_materials.size());
    // Compared by identity, so a material set into the slot since the last copy no longer matches
    // and is cloned afresh, while repeated calls return the same copy.
    if (_ownMaterials[slot] != material.get()) {
        material = material->Clone();
        _ownMaterials[slot] = material.get();
        ++_lookVersion;
    }
    return material;
}

void Renderer::OnEnable() {
    ++_lookVersion;
    // Before `Add`, so that the scene takes in a renderer whose slots are already filled.
    SpreadMaterial();
    GetSystem<RenderScene>().Add(*this);
}

void Renderer::OnDisable() {
    ++_lookVersion;
    GetSystem<RenderScene>().Remove(*this);
    // The flag is cleared before the event is raised, so a handler that asks `IsVisible` gets
    // false; one that was not visible raises nothing.
    if (std::exchange(_visible, false)) OnVisibilityChanged(false);
}

void Renderer::SubmitMesh(IDrawSink& sink, const Mesh& mesh, const Mat4& transform, const Mesh* deformed) const {
    // Goes by materials, not sub-meshes: three materials on two sub-meshes draw 0, 1 and 1, while
    // one material on two leaves the second undrawn.
    for (int slot = 0; slot < std::ssize(_materials); ++slot) {
        sink.Draw({.mesh = &mesh,
                   .material = _materials[slot].get(),
                   .transform = transform,
                   .subMesh = Min(slot, mesh.SubMeshCount() - 1),
                   .properties = _properties.IsEmpty() ? nullptr : &_properties,
                   .deformed = deformed});
    }
}

void Renderer::SubmitAhead(IDrawSink& sink) const {
    const Mesh* mesh = BoundsMesh();
    for (int slot = 0; slot < std::ssize(_materials); ++slot) {
        sink.Draw({.mesh = mesh,
                   .material = _materials[slot].get(),
                   .transform = Owner().LocalToWorld(),
                   .subMesh = mesh ? Min(slot, mesh->SubMeshCount() - 1) : 0,
                   .properties = _properties.IsEmpty() ? nullptr : &_properties});
    }
}

void Renderer::SpreadMaterial() {
    ++_lookVersion;
    // Emptying the setting makes it apply once, so enabling again does not overwrite slots changed
    // since. An empty list still gets one slot.
    if (_materialOfAllSlots) _materials.assign(Max(_materials.size(), 1), std::exchange(_materialOfAllSlots, nullptr));
}

}  // namespace engine
