/*
 * Gives each kind of quest object a class of its own, so that a task can pick objects by type
 * alone. The classes hold no state and change no behaviour: the base decides whether a tag leads
 * to an activator, a socketable or a socket, and whether a marker can point at it. Each Describe
 * names its direct base, which passes on in turn to the settings further up. Deriving from the
 * wrong base still compiles, but the tag then lacks the getter its task reads.
 */
#pragma once

#include "game/quests/tags/HintableTag.h"

// Each class names what its object is; a search by a base finds them all.

namespace fernwick {

// Settings come in two steps: ArticulateActivatorHintableTag extends HintableTag, which adds
// hintOffset and incomeType.
class DishwasherButtonTag final : public ArticulateActivatorHintableTag {
public:
    static void Describe(Schema<DishwasherButtonTag>& schema) { schema.Extends<ArticulateActivatorHintableTag>(); }
};

// GetIncomeType gives None here, whatever incomeType is set to, because the activator base
// overrides it.
class IncomeButtonTag final : public ArticulateActivatorHintableTag {
public:
    static void Describe(Schema<IncomeButtonTag>& schema) { schema.Extends<ArticulateActivatorHintableTag>(); }
};

class ToiletAnxietyTag final : public ArticulateActivatorHintableTag {
public:
    static void Describe(Schema<ToiletAnxietyTag>& schema) { schema.Extends<ArticulateActivatorHintableTag>(); }
};

// The object needs an ArticulateActivator beside this tag; without one ActivateArticulationTask
// logs a warning and passes it over.
class ToiletFlushTag final : public ArticulateActivatorHintableTag {
public:
    static void Describe(Schema<ToiletFlushTag>& schema) { schema.Extends<ArticulateActivatorHintableTag>(); }
};

class TrashContainerButtonTag final : public ArticulateActivatorHintableTag {
public:
    static void Describe(Schema<TrashContainerButtonTag>& schema) { schema.Extends<ArticulateActivatorHintableTag>(); }
};

// A type apart from TrashContainerButtonTag, so a task that names one of them does not take in the
// other.
class TrashContainerCapTag final : public ArticulateActivatorHintableTag {
public:
    static void Describe(Schema<TrashContainerCapTag>& schema) { schema.Extends<ArticulateActivatorHintableTag>(); }
};

// BreakableHintableTag keeps the income getter of HintableTag, so the incomeType setting does show
// here.
class BottleBreakableTag final : public BreakableHintableTag {
public:
    static void Describe(Schema<BottleBreakableTag>& schema) { schema.Extends<BreakableHintableTag>(); }
};

// Fixes no dirt type of its own: DirtType() gives the inherited dirtType setting, or the default
// of that field when none is set.
class UrinaDirtTag final : public DirtHintableTag {
public:
    static void Describe(Schema<UrinaDirtTag>& schema) { schema.Extends<DirtHintableTag>(); }
};

// Comes from ObjectTag by way of DoorTag, so it is no IHintableTarget and cannot itself be handed
// to a hint request.
class JanitorDoorTag final : public DoorTag {
public:
    static void Describe(Schema<JanitorDoorTag>& schema) { schema.Extends<DoorTag>(); }
};

// Like the other pickup tags it looks nothing up on waking; it carries just the marker offset and
// the income type.
class ChiselTag final : public PickupHintableTag {
public:
    static void Describe(Schema<ChiselTag>& schema) { schema.Extends<PickupHintableTag>(); }
};

class CleanStuffItemTag final : public PickupHintableTag {
public:
    static void Describe(Schema<CleanStuffItemTag>& schema) { schema.Extends<PickupHintableTag>(); }
};

class DirtyPlateTag final : public PickupHintableTag {
public:
    static void Describe(Schema<DirtyPlateTag>& schema) { schema.Extends<PickupHintableTag>(); }
};

// A tag like its neighbours, though its name lacks the ending; it adds nothing to
// PickupHintableTag.
class FireExtinguisher final : public PickupHintableTag {
public:
    static void Describe(Schema<FireExtinguisher>& schema) { schema.Extends<PickupHintableTag>(); }
};

class FlyswatterTag final : public PickupHintableTag {
public:
    static void Describe(Schema<FlyswatterTag>& schema) { schema.Extends<PickupHintableTag>(); }
};

class GyphnoFrogTag final : public PickupHintableTag {
public:
    static void Describe(Schema<GyphnoFrogTag>& schema) { schema.Extends<PickupHintableTag>(); }
};

class HotDogTag final : public PickupHintableTag {
public:
    static void Describe(Schema<HotDogTag>& schema) { schema.Extends<PickupHintableTag>(); }
};

class MopTag final : public PickupHintableTag {
public:
    static void Describe(Schema<MopTag>& schema) { schema.Extends<PickupHintableTag>(); }
};

class PaintRollerTag final : public PickupHintableTag {
public:
    static void Describe(Schema<PaintRollerTag>& schema) { schema.Extends<PickupHintableTag>(); }
};

class ScraperTag final : public PickupHintableTag {
public:
    static void Describe(Schema<ScraperTag>& schema) { schema.Extends<PickupHintableTag>(); }
};

class ToiletBrushTag final : public PickupHintableTag {
public:
    static void Describe(Schema<ToiletBrushTag>& schema) { schema.Extends<PickupHintableTag>(); }
};

// Covers the tube as a pickup only; its item side and its socket have tags of their own below.
class ToiletWaterTubeTag final : public PickupHintableTag {
public:
    static void Describe(Schema<ToiletWaterTubeTag>& schema) { schema.Extends<PickupHintableTag>(); }
};

class TutorialTrashItemTag final : public PickupHintableTag {
public:
    static void Describe(Schema<TutorialTrashItemTag>& schema) { schema.Extends<PickupHintableTag>(); }
};

class VacuumCleanerTag final : public PickupHintableTag {
public:
    static void Describe(Schema<VacuumCleanerTag>& schema) { schema.Extends<PickupHintableTag>(); }
};

class WaterSystemHammerTag final : public PickupHintableTag {
public:
    static void Describe(Schema<WaterSystemHammerTag>& schema) { schema.Extends<PickupHintableTag>(); }
};

// The item half of a pair with GlassesSocketTag. Their nearest common base is HintableTag, so a
// search for one half does not bring up the other.
class GlassesSocketableTag final : public SocketableHintableTag {
public:
    static void Describe(Schema<GlassesSocketableTag>& schema) { schema.Extends<SocketableHintableTag>(); }
};

class ToiletWaterTubeSocketableTag final : public SocketableHintableTag {
public:
    static void Describe(Schema<ToiletWaterTubeSocketableTag>& schema) { schema.Extends<SocketableHintableTag>(); }
};

// Socket() is filled from a SocketBase on the same object, so the tag belongs on the socket
// itself, not on a parent.
class GlassesSocketTag final : public SocketHintableTag {
public:
    static void Describe(Schema<GlassesSocketTag>& schema) { schema.Extends<SocketHintableTag>(); }
};

class ToiletWaterTubeSocketTag final : public SocketHintableTag {
public:
    static void Describe(Schema<ToiletWaterTubeSocketTag>& schema) { schema.Extends<SocketHintableTag>(); }
};

}  // namespace fernwick
