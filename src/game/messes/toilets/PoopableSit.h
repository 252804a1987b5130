#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// A seat that a guest can use in the restroom.
class PoopableSit : public Component {
public:
    static void Describe(Schema<PoopableSit>& schema) { schema.NoSettings(); }

    /// Where a seated guest is placed, and which way it faces.
    virtual SceneObject& ActorSitPoint() const = 0;
    /// Soils the seat again.
    virtual void ResetPooDirt() = 0;
    /// A guest relieves itself into the seat for about this many seconds.
    virtual void Piss(float duration) = 0;
};

/// A seat with neither water nor a stain: a visit leaves it as it was.
class PoopPotty final : public PoopableSit {
public:
    static void Describe(Schema<PoopPotty>& schema) {
        schema.Extends<PoopableSit>().Required("actorSitPoint", &PoopPotty::_actorSitPoint);
    }

    SceneObject& ActorSitPoint() const override { return *_actorSitPoint; }
    void ResetPooDirt() override {}
    void Piss(float) override {}

private:
    Ref<SceneObject> _actorSitPoint;
};

/// The spot in front of a seat where a guest stands before it sits down and after it gets up.
class ToiletPoint final : public Component {
public:
    static void Describe(Schema<ToiletPoint>& schema) { schema.Required("toilet", &ToiletPoint::_toilet); }

    const Ref<PoopableSit>& Toilet() const { return _toilet; }
    void ActivatePooDirt() { _toilet->ResetPooDirt(); }

private:
    Ref<PoopableSit> _toilet;
};

}  // namespace fernwick
