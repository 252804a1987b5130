#pragma once

namespace fernwick {

/// What a line is about. Stored by name in palettes and scenes.
enum class VoicelineType {
    None = 0,
    SharkFeeding = 1,
    ConversationQuestion = 2,
    ConversationAnswer = 3,
    BarmenSpeech = 4,
    VipStripGirlPhoneTalk = 5,
    MoneyThrowing = 6,
    Dancing = 7,
    PlayerPerformancePositive = 8,
    PlayerPerformanceNegative = 9,
    PanicRun = 10,
    PanicCrying = 11,
    Pissing = 12,
    Pooping = 13,
    Vomiting = 14,
    GunAimed = 15,
    Hit = 16,
    GraffityPainting = 17,
    SharkFun = 18,
    Fighting = 19,
    StripGirlBeckon = 20,
    BilliardistJerking = 21,
    BilliardistStartGame = 22,
    ActivityAiming = 23,
    ActivityHappy = 24,
    ActivitySad = 25,
    GarconJob = 26,
    GarconSpeech = 27,
    Knockout = 28,
    Gyphno = 29,
    BossNagNegative = 30,
    BossNagPositive = 31,
    Taunting = 32,
    BossTrashTutorial = 33,
    BossPlateWasherTutorial = 34,
    BossDirtCleanerTutorial = 35,
    BossFinalIncomeTutorial = 36,
    BossCompleteTutorial = 37,
    BossComeToMe1 = 38,
    BossComeToMe2 = 39,
    BossComeToMe3 = 40,
    BossComeToMe4 = 41,
    BossComeToMe5 = 42,
    VisitorNagNegative = 43,
};

/// Whose voice says a line. A clip's name begins with the voice's prefix.
enum class VoiceId {
    None = 0,
    Boss = 1,
    Stripper = 2,
    Bartender = 3,
    VisitorM1 = 4,
    VisitorM2 = 5,
    VisitorF1 = 6,
    VisitorF2 = 7,
};

}  // namespace fernwick
