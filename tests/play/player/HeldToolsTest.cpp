#include <algorithm>

#include <fmt/format.h>

#include "engine/render/mesh/Mesh.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/ui/Canvas.h"
#include "play/support/Buttons.h"
#include "play/support/PlayTest.h"
#include "play/support/Taking.h"

namespace fernwick::test {
namespace {

/// The box round what the item draws, on the screen.
Rect OnScreen(const SceneObject& item) {
    Vec2 least{Infinity, Infinity}, most{-Infinity, -Infinity};
    for (const Renderer* renderer : item.GetComponentsInChildren<Renderer>()) {
        if (!renderer || !renderer->IsEnabled()) continue;
        const Bounds bounds = renderer->WorldBounds();
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
            const Vec2 pixel = Camera::Main()->WorldToScreenPoint(bounds.center + bounds.extents * sign);
            least = Min(least, pixel);
            most = Max(most, pixel);
        }
    }
    return Rect::FromMinMax(least, most);
}

/// The share of what of the box is on the screen that lies under none of the touch layout's buttons, in a grid of
/// points.
float ShareInSight(const Rect& onScreen) {
    const std::vector<Rect> buttons = ButtonRects();
    constexpr int Steps = 24;
    int seen = 0;
    for (int i = 0; i < Steps; ++i) {
        for (int j = 0; j < Steps; ++j) {
            const Vec2 point = onScreen.PointAt({(i + 0.5f) / Steps, (j + 0.5f) / Steps});
            if (std::ranges::none_of(buttons, [&](const Rect& button) { return button.Contains(point); })) ++seen;
        }
    }
    return float(seen) / (Steps * Steps);
}

/// The share of a grid of points through each of the item's meshes, in the meshes' own space, that lands in the
/// picture and under none of the buttons: for a tool held low, how much of it the player sees.
float ShareOfItInSight(const SceneObject& item) {
    const std::vector<Rect> buttons = ButtonRects();
    const Rect screen = Rect::FromMinMax({0, 0}, Vec2(Engine::Current().ScreenSize()));
    constexpr int Steps = 8;
    int seen = 0, all = 0;
    for (const Renderer* renderer : item.GetComponentsInChildren<Renderer>()) {
        if (!renderer || !renderer->IsEnabled() || !renderer->BoundsMesh()) continue;
        const Bounds bounds = renderer->BoundsMesh()->LocalBounds();
        for (int i = 0; i < Steps * Steps * Steps; ++i) {
            const Vec3 fraction = (Vec3(i % Steps, i / Steps % Steps, i / Steps / Steps) + 0.5f) / float(Steps);
            const Vec3 point = bounds.center + bounds.extents * (fraction * 2.0f - 1.0f);
            const Vec3 pixel = Camera::Main()->WorldToScreenPoint(renderer->Owner().TransformPoint(point));
            ++all;
            if (pixel.z > 0 && screen.Contains(Vec2(pixel)) &&
                std::ranges::none_of(buttons, [&](const Rect& button) { return button.Contains(Vec2(pixel)); }))
                ++seen;
        }
    }
    return all ? float(seen) / all : 0;
}

class Holds : public BothWaysTest {};
PLAY_BOTH_WAYS(Holds);

class TouchHolds : public PlayTest {};

/// How much of what the hand holds, looking level, is on the screen and clear of the buttons.
void ExpectInSight(Player& player, const SceneObject& held, std::string_view name) {
    player.LookAt(player.EyePosition() + Vec3(0, 0, -1));
    player.Wait(0.6f);
    const Rect screen = Rect::FromMinMax({0, 0}, Vec2(Engine::Current().ScreenSize()));
    const Rect shown = OnScreen(held).Intersection(screen);
    EXPECT_GE(shown.height, 100) << name << ": a good part of it on the screen";
    EXPECT_GE(ShareInSight(shown), 0.75f) << name << ": and most of that under none of the buttons, "
                                          << fmt::format("{}", fmt::join(ButtonsOver(shown), " ")) << " over it";
    // The box round it says little of a tool held upright and close, whose box reaches far below the picture: the
    // extinguisher, held by its handle at the picture's bottom edge, showed that handle alone.
    EXPECT_GE(ShareOfItInSight(held), 0.4f) << name << ": a good part of the tool itself in sight";
}

// The tools that are carried low, as the sponge and the extinguisher are, show above and beside the buttons in the
// bottom right corner rather than under them or below the picture's edge: by touch, and with the keys, whose buttons
// are smaller.
TEST_P(Holds, WhatTheHandHoldsShowsClearOfTheButtons) {
    for (const char* tool :
         {"Sponge", "Brush", "Spray", "Agent", "PaintRoller", "HandVacuum", "Plunger", "Extinguisher"}) {
        ExpectInSight(player, player.TakeFromShop(tool), tool);
        player.Press(Verb::Throw);
        player.Wait(0.6f);
    }
}

// So does the grenade, held in the fist as low as the sponge.
TEST_F(TouchHolds, AGrenadeFromItsCaseShowsClearOfTheButtons) {
    const Ref<SceneObject> grenade = TakeFromItsCase(player, "Cases/Bowling/Reward");
    ASSERT_TRUE(grenade);
    ExpectInSight(player, *grenade, "Grenade");
}

}  // namespace
}  // namespace fernwick::test
