/*
 * Gathers the identifiers for driving and listening to the guest animator, so that callers need
 * not repeat its strings. States and parameters are integer hashes computed from their names,
 * layers are plain indices, and events are kept as text. The four structs hold only static
 * constants and serve as scopes, which lets a caller shorten one with a `using` alias, as
 * `DrawGesture` does with `States`. Nothing here checks a name against the controller, so the two
 * have to be changed together.
 */
#pragma once

#include "engine/base/Hash.h"

namespace fernwick {

/// The names by which actors' code addresses the guest controller. A state's or a parameter's constant is the hash of
/// its name in the controller: `HANDS_WAHING` is "HandsWahing", and the attacks keep their underscores.
namespace ActorAnimatorFields {

// Hashes to pass where the animator wants a state, as in `CrossFadeInFixedTime` and
// `GetStateDuration`. The entries are sorted by constant, not by the order in which they play.
// Being `constexpr`, they can also serve as `case` labels, where two names with the same hash
// would fail to compile.
struct States {
    // In this group the underscores are part of the hashed text: "Attack_Appercot" is the name,
    // and "AttackAppercot" would be a different one. The groups below drop them from the string.
    static constexpr int32_t ATTACK_APPERCOT = engine::NameHash("Attack_Appercot");
    static constexpr int32_t ATTACK_ARM_RIGHT_LEFT = engine::NameHash("Attack_Arm_Right_Left");
    static constexpr int32_t ATTACK_HIGH_KICK_R = engine::NameHash("Attack_High_Kick_R");
    static constexpr int32_t ATTACK_LEG_AROUND = engine::NameHash("Attack_Leg_Around");
    // The string says "Loy", like the constant. Changing the spelling of the constant alone is
    // harmless once its users follow, but changing the string changes the hash.
    static constexpr int32_t ATTACK_LOY_KICK_R = engine::NameHash("Attack_Loy_Kick_R");
    static constexpr int32_t ATTACK_OVERHEAD_R = engine::NameHash("Attack_Overhead_R");
    static constexpr int32_t ATTACK_POSE_V2 = engine::NameHash("Attack_Pose_V2");
    static constexpr int32_t BARMEN_IDLE = engine::NameHash("BarmenIdle");
    static constexpr int32_t BARMEN_JUGGLE = engine::NameHash("BarmenJuggle");
    static constexpr int32_t BARMEN_SHAKE = engine::NameHash("BarmenShake");
    static constexpr int32_t BILLIARD_IDLE = engine::NameHash("BilliardIdle");
    static constexpr int32_t BILLIARD_SHOOT = engine::NameHash("BilliardShoot");
    static constexpr int32_t BOWLING_SHOT = engine::NameHash("BowlingShot");
    static constexpr int32_t CLUB_DARTS_AIM = engine::NameHash("ClubDartsAim");
    static constexpr int32_t CLUB_DARTS_GRAB_DROTICS = engine::NameHash("ClubDartsGrabDrotics");
    static constexpr int32_t CLUB_DARTS_SHOOT = engine::NameHash("ClubDartsShoot");
    static constexpr int32_t COCTAIL_TALKS_DRINK = engine::NameHash("CoctailTalksDrink");
    static constexpr int32_t COCTAIL_TALKS_IDLE = engine::NameHash("CoctailTalksIdle");
    static constexpr int32_t COCTAIL_TALKS_LISTEN = engine::NameHash("CoctailTalksListen");
    // The digit belongs to the name, so there is no plain "CoctailTalksTalk" here to fall back on;
    // a caller has to choose one of the two.
    static constexpr int32_t COCTAIL_TALKS_TALK1 = engine::NameHash("CoctailTalksTalk1");
    static constexpr int32_t COCTAIL_TALKS_TALK2 = engine::NameHash("CoctailTalksTalk2");
    // Consecutive numbers in the names do not make consecutive hashes: `DANCE1 + 1` is not a way
    // to reach `DANCE2`. To pick a dance at random, draw an index into a list of these constants.
    static constexpr int32_t DANCE1 = engine::NameHash("Dance1");
    static constexpr int32_t DANCE2 = engine::NameHash("Dance2");
    static constexpr int32_t DANCE3 = engine::NameHash("Dance3");
    // The string has a lower-case second "d", which the all-capitals constant does not show.
    // `DJSCRATCH` is written the same way.
    static constexpr int32_t DJDANCE = engine::NameHash("Djdance");
    static constexpr int32_t DJSCRATCH = engine::NameHash("Djscratch");
    static constexpr int32_t DRUMS_BEAT1 = engine::NameHash("DrumsBeat1");
    // The numbering goes from 1 straight to 4, so a loop that builds names from 1 to 6 would ask
    // for two that are not listed.
    static constexpr int32_t DRUMS_BEAT4 = engine::NameHash("DrumsBeat4");
    static constexpr int32_t DRUMS_BEAT5 = engine::NameHash("DrumsBeat5");
    static constexpr int32_t DRUMS_BEAT6 = engine::NameHash("DrumsBeat6");
    static constexpr int32_t DRUMS_IDLE = engine::NameHash("DrumsIdle");
    // The first variant has no digit and the second ends in 2, as with `FANS_SHAMING`. Building a
    // name with a 1 would match neither.
    static constexpr int32_t FANS_APPLAUSE = engine::NameHash("FansApplause");
    static constexpr int32_t FANS_APPLAUSE2 = engine::NameHash("FansApplause2");
    static constexpr int32_t FANS_HAND_SHAKING = engine::NameHash("FansHandShaking");
    static constexpr int32_t FANS_SHAMING = engine::NameHash("FansShaming");
    static constexpr int32_t FANS_SHAMING2 = engine::NameHash("FansShaming2");
    static constexpr int32_t FANS_SUPPORT = engine::NameHash("FansSupport");
    static constexpr int32_t FIGHT_POSE = engine::NameHash("FightPose");
    static constexpr int32_t FUN_OF_ASS_SHOWING = engine::NameHash("FunOfAssShowing");
    static constexpr int32_t FUN_OF_LAUGHT = engine::NameHash("FunOfLaught");
    static constexpr int32_t FUN_OF_TEASING_EARS = engine::NameHash("FunOfTeasingEars");
    static constexpr int32_t GARCON_DEFEND = engine::NameHash("GarconDefend");
    static constexpr int32_t GARCON_IDLE = engine::NameHash("GarconIdle");
    static constexpr int32_t GARCON_TRAY_FROM_BAR = engine::NameHash("GarconTrayFromBar");
    static constexpr int32_t GARCON_TRAY_FROM_TABLE = engine::NameHash("GarconTrayFromTable");
    static constexpr int32_t GARCON_TRAY_TO_BAR = engine::NameHash("GarconTrayToBar");
    static constexpr int32_t GARCON_WALK = engine::NameHash("GarconWalk");
    static constexpr int32_t GARCON_WALK_STUMBLE = engine::NameHash("GarconWalkStumble");
    // Both the constant and the string lack the "n" of the entries above, so a search for
    // `GARCON_` does not find this one. It also sorts after them, because an underscore comes
    // after the capitals.
    static constexpr int32_t GARCO_TRAY_TO_TABLE = engine::NameHash("GarcoTrayToTable");
    static constexpr int32_t GASS_REACTION = engine::NameHash("GassReaction");
    // Sorting puts the end before the start; do not read a playing order from these three lines.
    static constexpr int32_t GASS_REACTION_END = engine::NameHash("GassReactionEnd");
    static constexpr int32_t GASS_REACTION_START = engine::NameHash("GassReactionStart");
    static constexpr int32_t GET_OUT = engine::NameHash("GetOut");
    static constexpr int32_t GET_OUT_AND_DROP = engine::NameHash("GetOutAndDrop");
    static constexpr int32_t GIVE_ME_MORE = engine::NameHash("GiveMeMore");
    static constexpr int32_t GIVE_ME_MORE_START = engine::NameHash("GiveMeMoreStart");
    static constexpr int32_t GREETING = engine::NameHash("Greeting");
    static constexpr int32_t GUARD_IDLE = engine::NameHash("GuardIdle");
    static constexpr int32_t GUARD_SCRATCHING_BACK = engine::NameHash("GuardScratchingBack");
    static constexpr int32_t GUARD_TAPPING = engine::NameHash("GuardTapping");
    static constexpr int32_t HANDS_WAHING = engine::NameHash("HandsWahing");
    // One of the gestures that `DrawGesture` can return: a roll of 25 to 49 gives this state and
    // 50 to 74 gives `IDLE_SCRATCH`. It uses 0 for no gesture, so a state whose hash were 0 could
    // not be played that way.
    static constexpr int32_t IDLE_LOOK_AROUND = engine::NameHash("IdleLookAround");
    static constexpr int32_t IDLE_SCRATCH = engine::NameHash("IdleScratch");
    static constexpr int32_t JERK_OFF_CUE = engine::NameHash("JerkOffCue");
    static constexpr int32_t KICK_LEFT = engine::NameHash("KickLeft");
    static constexpr int32_t KICK_RIGHT = engine::NameHash("KickRight");
    static constexpr int32_t KNOCKOUT = engine::NameHash("Knockout");
    // This pair counts from 0, while the other numbered states count from 1 or leave the first
    // number out. The underscore before the digit is in the constant only: the name is
    // "LiesCries0".
    static constexpr int32_t LIES_CRIES_0 = engine::NameHash("LiesCries0");
    static constexpr int32_t LIES_CRIES_1 = engine::NameHash("LiesCries1");
    static constexpr int32_t LIVE_REGREAT = engine::NameHash("LiveRegreat");
    static constexpr int32_t LIVE_WONDER = engine::NameHash("LiveWonder");
    static constexpr int32_t OBSERVE_EAT_ICE_CREAM = engine::NameHash("ObserveEatIceCream");
    static constexpr int32_t PEE_LOOP = engine::NameHash("PeeLoop");
    static constexpr int32_t PISTOL_POSE = engine::NameHash("PistolPose");
    static constexpr int32_t POOP_LOOP = engine::NameHash("PoopLoop");
    // Differs from `STAY_TO_POOP_JUMP1` only in the order of the words, which gives the direction
    // of the change. Both are valid integers, so a mix-up compiles.
    static constexpr int32_t POOP_TO_STAY_JUMP1 = engine::NameHash("PoopToStayJump1");
    static constexpr int32_t POOP_TO_STAY_JUMP2 = engine::NameHash("PoopToStayJump2");
    static constexpr int32_t PUKE_LONG = engine::NameHash("PukeLong");
    static constexpr int32_t PUKE_LOOP = engine::NameHash("PukeLoop");
    static constexpr int32_t REACTION_APPLAUSE = engine::NameHash("ReactionApplause");
    static constexpr int32_t REACTION_REGRET = engine::NameHash("ReactionRegret");
    static constexpr int32_t SIT_CALIAN_BLOW = engine::NameHash("SitCalianBlow");
    static constexpr int32_t SIT_CALIAN_IDLE = engine::NameHash("SitCalianIdle");
    static constexpr int32_t SIT_CRY_END = engine::NameHash("SitCryEnd");
    static constexpr int32_t SIT_CRY_START = engine::NameHash("SitCryStart");
    static constexpr int32_t SIT_DRINKER_DRINK = engine::NameHash("SitDrinkerDrink");
    static constexpr int32_t SIT_DRINKER_EAT = engine::NameHash("SitDrinkerEat");
    static constexpr int32_t SIT_DRINKER_IDLE = engine::NameHash("SitDrinkerIdle");
    // The sofa variants put the word beside "Sit", giving "SitSofaToStand1" one way and
    // "StandToSitSofa1" the other. The left-hand variants keep "Left" at the end both ways.
    static constexpr int32_t SIT_SOFA_TO_STAND1 = engine::NameHash("SitSofaToStand1");
    static constexpr int32_t SIT_SOFA_TO_STAND2 = engine::NameHash("SitSofaToStand2");
    static constexpr int32_t SIT_TO_SQUAT_POOP = engine::NameHash("SitToSquatPoop");
    static constexpr int32_t SIT_TO_STAND_LEFT1 = engine::NameHash("SitToStandLeft1");
    static constexpr int32_t SIT_TO_STAND_LEFT2 = engine::NameHash("SitToStandLeft2");
    static constexpr int32_t SIT_VIEWER_THROW_MONEY1 = engine::NameHash("SitViewerThrowMoney1");
    static constexpr int32_t SIT_VIEWER_THROW_MONEY2 = engine::NameHash("SitViewerThrowMoney2");
    static constexpr int32_t SIT_VIEWER_THROW_MONEY3 = engine::NameHash("SitViewerThrowMoney3");
    static constexpr int32_t SMELL_MONEY = engine::NameHash("SmellMoney");
    static constexpr int32_t SMOKE_ASHES = engine::NameHash("SmokeAshes");
    static constexpr int32_t SMOKE_PUFF = engine::NameHash("SmokePuff");
    static constexpr int32_t SQUAT_POOP = engine::NameHash("SquatPoop");
    static constexpr int32_t SQUAT_POOP_TO_STAY = engine::NameHash("SquatPoopToStay");
    static constexpr int32_t STAND_TO_SIT_LEFT1 = engine::NameHash("StandToSitLeft1");
    static constexpr int32_t STAND_TO_SIT_LEFT2 = engine::NameHash("StandToSitLeft2");
    static constexpr int32_t STAND_TO_SIT_SOFA1 = engine::NameHash("StandToSitSofa1");
    static constexpr int32_t STAND_TO_SIT_SOFA2 = engine::NameHash("StandToSitSofa2");
    static constexpr int32_t STAND_UP_BACK = engine::NameHash("StandUpBack");
    static constexpr int32_t STAND_UP_FRONT = engine::NameHash("StandUpFront");
    static constexpr int32_t STAY_TO_POOP_JUMP1 = engine::NameHash("StayToPoopJump1");
    static constexpr int32_t STAY_TO_POOP_JUMP2 = engine::NameHash("StayToPoopJump2");
    static constexpr int32_t STRAFE = engine::NameHash("Strafe");
    static constexpr int32_t STRIP_BALANCE = engine::NameHash("StripBalance");
    static constexpr int32_t STRIP_DANCE = engine::NameHash("StripDance");
    static constexpr int32_t STRIP_TWERK_LONG = engine::NameHash("StripTwerkLong");
    // A state of its own beside `SIT_CALIAN_BLOW`: the prefix is part of the hashed name, so
    // neither stands in for the other.
    static constexpr int32_t TABLE_SIT_CALIAN_BLOW = engine::NameHash("TableSitCalianBlow");
    static constexpr int32_t TABLE_SIT_CALIAN_IDLE = engine::NameHash("TableSitCalianIdle");
    static constexpr int32_t TELEPHONE_TALK = engine::NameHash("TelephoneTalk");
    // `Events::THROW` is made from the same word, but it is text and this is a hash, so the type
    // tells them apart when one is passed for the other.
    static constexpr int32_t THROW = engine::NameHash("Throw");
    static constexpr int32_t TURN_TO_IDLE = engine::NameHash("TurnToIdle");
    static constexpr int32_t TURN_TO_MOVE = engine::NameHash("TurnToMove");
    static constexpr int32_t VIEWER_IDLE = engine::NameHash("ViewerIdle");
    // Number 1 of this group is a "Take" and numbers 2 and 3 are "Throw". The seated group,
    // `SIT_VIEWER_THROW_MONEY1` to 3, is "Throw" throughout, so one cannot be derived from the
    // other by its prefix alone.
    static constexpr int32_t VIEWER_TAKE_MONEY1 = engine::NameHash("ViewerTakeMoney1");
    static constexpr int32_t VIEWER_THROW_MONEY2 = engine::NameHash("ViewerThrowMoney2");
    static constexpr int32_t VIEWER_THROW_MONEY3 = engine::NameHash("ViewerThrowMoney3");
    static constexpr int32_t WALL_PAINT_O = engine::NameHash("WallPaintO");
};

// Hashes of parameter names. They have the same type as the state hashes, so the compiler does not
// notice a state passed as a parameter. Nor does a constant tell what kind of value its parameter
// holds; that is set in the controller.
struct Parameters {
    static constexpr int32_t CYCLE_OFFSET = engine::NameHash("CycleOffset");
    static constexpr int32_t MOVING = engine::NameHash("Moving");
    static constexpr int32_t MOVING_TYPE = engine::NameHash("MovingType");
    static constexpr int32_t RUN_FRONT_TYPE = engine::NameHash("RunFrontType");
    static constexpr int32_t STRAFE_DIRECTION = engine::NameHash("StrafeDirection");
    static constexpr int32_t STRAFE_FORWARD = engine::NameHash("StrafeForward");
    static constexpr int32_t STRAFE_SPEED = engine::NameHash("StrafeSpeed");
    static constexpr int32_t STRAFE_WALK = engine::NameHash("StrafeWalk");
    static constexpr int32_t TURN_DIRECTION = engine::NameHash("TurnDirection");
    // Not the same as `States::TURN_TO_IDLE`: the "Trigger" at the end of the string gives the
    // parameter a hash different from the state's. The same holds for the pair that turns to move.
    static constexpr int32_t TURN_TO_IDLE_TRIGGER = engine::NameHash("TurnToIdleTrigger");
    static constexpr int32_t TURN_TO_MOVE_TRIGGER = engine::NameHash("TurnToMoveTrigger");
    static constexpr int32_t WALK_FRONT_TYPE = engine::NameHash("WalkFrontType");
};

// Positions in the controller's list of layers, not hashes, so reordering its layers changes what
// these numbers select. `GestureLayer` in `ActorAnimationCombiner` is also 1 but is written out
// separately, so a change to `UPPER_BODY` does not reach it.
struct Layers {
    static constexpr int BASE_LAYER = 0;
    static constexpr int UPPER_BODY = 1;
    static constexpr int UPPER_BODY_NO_SPINE = 2;
    static constexpr int DAMAGE_LAYER = 3;
};

// Compared or passed as text, unlike the hashes above. Each view points at a string literal, which
// lives as long as the program, so it may be stored freely. None of the three is a method name
// that `AnimatorEventListener` registers.
struct Events {
    static constexpr std::string_view ATTACK = "Attack";
    static constexpr std::string_view DRINK = "Drink";
    static constexpr std::string_view THROW = "Throw";
};

}  // namespace ActorAnimatorFields
}  // namespace fernwick
