#include <ranges>

#include "RenderFixture.h"
#include "engine/base/Random.h"
#include "engine/render/mesh/Primitives.h"
#include "engine/render/pipeline/RenderScene.h"
#include "engine/render/renderers/BlackoutVolume.h"
#include "engine/render/renderers/RoomOpening.h"

namespace engine::test {
namespace {

/// Counts the pictures that it is drawn in.
class CountedRenderer final : public MeshRenderer {
public:
    void Submit(IDrawSink& sink, const RenderView& view) override {
        ++submitted;
        MeshRenderer::Submit(sink, view);
    }

    int submitted = 0;
};

Ref<CountedRenderer> Counted(const Ref<MeshRenderer>& renderer) { return renderer.As<CountedRenderer>(); }

/// A room with a doorway in its south wall, a blacked-out corner, and a crowd of boxes: most of them stand still, some
/// hang from an object that wanders, and every frame a few are moved, switched, hidden, re-layered, given a new mesh or
/// material, destroyed or added, while the camera looks round from anywhere, in the room too, or keeps still for a
/// while; now and then the room is built a little elsewhere and the blackout is switched off, or on somewhere else.
class Culling : public PictureTest {
protected:
    Culling() {
        camera->SetOrthographic(false);
        camera->SetFieldOfView(70);
        room->SetRoom(Bounds::FromMinMax({0, 0, 0}, {6, 3, 6}), Bounds::FromMinMax({2.5f, 0, 0}, {3.5f, 2, 0}));
        onTop->SetInt("_ZTest", static_cast<int>(CompareFunction::Always));
        for (int i = 0; i < 300; ++i) Add();
    }

    void Add() {
        SceneObject& object = SceneObject::Create("Box", random.Chance(0.1f) ? &wanderer : nullptr);
        const float place = random.Value();
        object.SetPosition(place < 0.3f   ? random.Range(Vec3(0.2f, 0, 0.2f), Vec3(5.8f, 3, 5.8f))
                           : place < 0.4f ? random.Range(Vec3(-11.5f, 0, -11.5f), Vec3(-6.5f, 3, -6.5f))
                                          : random.Range(Vec3(-15, -1, -15), Vec3(15, 4, 15)));
        object.SetRotation(random.Rotation());
        object.SetLocalScale(random.Chance(0.1f) ? Vec3(6, 3, 0.2f) : Vec3(random.Range(0.05f, 1.5f)));
        // Plain ones as well, which the culling may read otherwise than any other kind.
        MeshRenderer& renderer =
            random.Chance(0.5f) ? object.AddComponent<CountedRenderer>() : object.AddComponent<MeshRenderer>();
        renderer.SetSharedMesh(random.Pick(meshes));
        renderer.SetSharedMaterial(random.Chance(0.05f) ? onTop : plain);
        renderers.emplace_back(renderer);
    }

    /// One of the changes that a frame may bring.
    void Change() {
        MeshRenderer& renderer = *random.Pick(renderers);
        SceneObject& object = renderer.Owner();
        switch (random.Range(0, 11)) {
            case 0: object.SetPosition(object.Position() + random.InsideUnitSphere()); break;
            case 1: object.SetLocalScale(object.LocalScale() * random.Range(0.5f, 1.5f)); break;
            case 2: renderer.SetEnabled(!renderer.IsEnabled()); break;
            case 3: object.SetActive(!object.IsActiveSelf()); break;
            case 4: renderer.SetHidden(!renderer.IsHidden()); break;
            case 5: renderer.SetForcedOff(!renderer.IsForcedOff()); break;
            case 6: object.SetLayer(object.Layer() == 0 ? UnseenLayer : 0); break;
            case 7: renderer.SetSharedMesh(random.Pick(meshes)); break;
            case 8: renderer.SetSharedMaterial(renderer.SharedMaterial() == onTop ? plain : onTop); break;
            case 9: growing->SetLocalBounds(growing->LocalBounds().Padded(random.Range(-0.1f, 0.3f))); break;
            default: object.Destroy(); Add();
        }
    }

    /// The room and the blackout, which stay where they were when they were placed or switched on.
    void ChangeRooms() {
        if (random.Chance(0.06f)) {
            const Vec3 shift = random.Range(Vec3(-1.5f, 0, -1.5f), Vec3(1.5f, 0, 1.5f));
            room->SetRoom(Bounds::FromMinMax(shift, Vec3(6, 3, 6) + shift),
                          Bounds::FromMinMax(Vec3(2.5f, 0, 0) + shift, Vec3(3.5f, 2, 0) + shift));
        }
        if (random.Chance(0.04f)) {
            BlackoutVolume& volume = *blackout.GetComponent<BlackoutVolume>();
            if (volume.IsEnabled()) return volume.SetEnabled(false);
            blackout.SetPosition(random.Range(Vec3(-2, 0, -2), Vec3(2, 0, 2)));
            volume.SetEnabled(true);
        }
    }

    void MoveCamera(int frame) {
        // Still for ten frames in every thirty, as a player who stops to watch.
        if (frame % 30 >= 20) return;
        if (frame % 10 == 0) {
            camera->Owner().SetPosition(random.Chance(0.3f)
                                            ? random.Range(Vec3(0.5f, 0.5f, 0.5f), Vec3(5.5f, 2.5f, 5.5f))
                                            : random.Range(Vec3(-14, 0, -14), Vec3(14, 3, 14)));
        }
        camera->Owner().SetRotation(Euler(random.Range(-30.0f, 30.0f), random.Range(0.0f, 360.0f), 0));
    }

    static constexpr int UnseenLayer = 5;

    RandomGenerator random{7};
    const Ref<RoomOpening> room = SceneObject::Create("Room").AddComponent<RoomOpening>();
    SceneObject& blackout =
        Spawn(R"({"components": {"BlackoutVolume": {"bounds": {"min": [-12, -1, -12], "max": [-6, 4, -6]}}}})");
    SceneObject& wanderer = SceneObject::Create("Wanderer");
    const Asset<Mesh> growing = std::make_shared<Mesh>(Primitives::Cube());
    const std::vector<Asset<Mesh>> meshes{Assets::Load<Mesh>("primitives#cube"), Assets::Load<Mesh>("primitives#quad"),
                                          growing};
    const Asset<Material> plain = Unlit(Color::Red);
    const Asset<Material> onTop = Unlit(Color::Green);
    std::vector<Ref<MeshRenderer>> renderers;
};

TEST_F(Culling, WhatKeepsStillIsSeenAndDrawnAsIfEachWereTestedOnItsOwn) {
    camera->SetCullingMask(~LayerMask::Of(UnseenLayer));
    Engine::Current().SetDrawsMainCamera(true);
    RenderScene& scene = GetSystem<RenderScene>();
    int mostStill = 0;
    int seen = 0;
    int failures = 0;
    for (int frame = 0; frame < 300 && failures < 5; ++frame) {
        MoveCamera(frame);
        ChangeRooms();
        if (frame % 7 < 3) wanderer.SetPosition(random.Range(Vec3(-3), Vec3(3)));
        for (int i = random.Range(0, 6); i > 0; --i) Change();
        for (const Ref<CountedRenderer> renderer : renderers | std::views::transform(Counted)) {
            if (renderer) renderer->submitted = 0;
        }
        RunFrames();
        std::erase_if(renderers, [](const Ref<MeshRenderer>& renderer) { return !renderer; });

        const RenderView view = camera->MakeView();
        for (const Ref<MeshRenderer>& renderer : renderers) {
            const bool expected = renderer->IsActiveAndEnabled() && !renderer->IsHidden() && !renderer->IsForcedOff() &&
                                  renderer->Owner().Layer() != UnseenLayer &&
                                  scene.IsInSight(*renderer, renderer->WorldBounds(), view);
            seen += expected;
            const Ref<CountedRenderer> counted = Counted(renderer);
            const int drawn = counted ? counted->submitted : int{expected};
            if (renderer->IsVisible() == expected && drawn == int{expected}) continue;
            ADD_FAILURE() << fmt::format("frame {}: a box at {} is {} and drawn {} times, but {} be seen", frame,
                                         renderer->WorldBounds().center, renderer->IsVisible() ? "seen" : "unseen",
                                         drawn, expected ? "should" : "should not");
            ++failures;
        }
        mostStill = Max(mostStill, scene.StillCount());
    }
    EXPECT_GT(mostStill, 100) << "many of the boxes keep still for a while";
    EXPECT_GT(seen, 3000);
}

}  // namespace
}  // namespace engine::test
