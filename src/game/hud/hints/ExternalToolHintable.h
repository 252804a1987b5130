#pragma once

#include "game/core/Game.h"
#include "game/grab/hints/IHintableTarget.h"

namespace fernwick {

class ExternalToolHintConfig;
class HintTarget;
class HintTargeter;
class IItem;
class RecordService;
class SocketBase;
class Socketable;

/// Marks its object by itself while the player is near and the object waits for something: each kind says what.
/// Another marker on the object, a quest's say, comes first.
class WaitingHintable : public Component, public IHintableTarget {
public:
    static void Describe(Schema<WaitingHintable>& schema);

    SceneObject& Transform() const override { return Owner(); }
    Vec3 HintOffset() const override { return hintOffset; }
    IncomeType GetIncomeType() const override { return incomeType; }

    void RemoveHint();
    bool HoldsHint() const;

protected:
    void Inject(Container& services) override;
    void Start() override;
    void Update() override;
    void OnDisable() override { RemoveHint(); }
    virtual bool IsWaiting() const = 0;

    Vec3 hintOffset{0, 0.3f, 0};
    IncomeType incomeType{};

private:
    void CreateHint();

    Ref<HintTargeter> _hintTargeter;
    Ref<RecordService> _recordService;
    Ref<HintTarget> _hintTarget;
    Asset<ExternalToolHintConfig> _config;
};

/// On a thing that must be worked with a tool, while the player holds none that fits.
class ExternalToolHintable final : public WaitingHintable {
public:
    static void Describe(Schema<ExternalToolHintable>& schema);

private:
    void Awake() override;
    bool IsWaiting() const override;

    Ref<IItem> _item;
};

/// On a socket while nothing is in it.
class SocketHintable final : public WaitingHintable {
public:
    static void Describe(Schema<SocketHintable>& schema);

private:
    void Awake() override;
    bool IsWaiting() const override;

    Ref<SocketBase> socket;
};

/// On a toilet's water tube while it is plugged into its socket.
class ToiletTubeHintable final : public WaitingHintable {
public:
    static void Describe(Schema<ToiletTubeHintable>& schema);

private:
    void Awake() override;
    bool IsWaiting() const override;

    Ref<Socketable> socketable;
    Ref<IItem> _item;
};

}  // namespace fernwick
