#include <algorithm>

#include <fmt/format.h>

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
}

// By touch, the tools that are carried low, as the sponge and the extinguisher are, show above and beside the
// buttons in the bottom right corner rather than under them.
TEST_F(TouchHolds, WhatTheHandHoldsShowsClearOfTheButtons) {
    ASSERT_EQ(player.Mode(), InputMode::Touch);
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
