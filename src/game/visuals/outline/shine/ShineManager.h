#pragma once

#include "engine/base/Color.h"
#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

class DistanceCheckArea;
class ShineOutlineRenderer;

/// How a streak is fitted to the size of its item. Each range runs from the smallest item to the largest.
struct ShineRanges {
    Vec3 ShineSpeedDiapason{0.5f, 1.5f, 0};     ///< Metres a second, in x and y.
    Vec2 ShineHeightRemapDiapason{0.1f, 0.9f};  ///< The sizes themselves, in metres.
    Vec2 ShineTextureRemapDiapason{-3, 0};      ///< Where the streak starts.
};

/// Makes one item after another glint, while the player is in the gameplay area.
class ShineManager final : public Component, private ShineRanges {
public:
    static void Describe(Schema<ShineManager>& schema);

    void RegisterOutline(ShineOutlineRenderer& renderer);
    void UnregisterOutline(ShineOutlineRenderer& renderer);

    bool CanShowSparks() const { return _canShowSparks; }
    const ShineRanges& Ranges() const { return *this; }

private:
    friend class Schema<ShineManager>;

    void Awake() override;
    void LateUpdate() override;
    void ScheduleNext();
    void ShineIfDue();
    void Shine(ShineOutlineRenderer& renderer) const;
    void UpdateColor();
    bool IsPlayerInArea() const;

    Vec2 _shineInterval{2, 4};             ///< The least and the most seconds from one glint to the next.
    Ref<DistanceCheckArea> _gameplayArea;  ///< Without one, everywhere counts.
    Color _hiddenShineColor{1, 1, 1, 0};   ///< Multiplies the glints while the player is outside it.
    float _delayToSpawnSpark = 0.9f;       ///< Real seconds from the start of a glint.
    float _delayToDeactivate = 1.25f;      ///< Likewise.

    std::vector<Ref<ShineOutlineRenderer>> _renderers;
    float _nextShineTime = 0;
    int _lastIndex = 0;
    float _hiddenShare = 0;
    bool _canShowSparks = false;
};

class ShineManagerInstaller final : public Installer {
public:
    static void Describe(Schema<ShineManagerInstaller>& schema) { schema.NoSettings(); }

private:
    void InstallBindings(Container& services) override;
};

}  // namespace fernwick
