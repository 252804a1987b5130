#pragma once

namespace fernwick {

/// The face's channels, and a few of the body's. Each is a blend shape of exactly this name on the actor's meshes;
/// the value is also the channel's index. `None` is never a channel.
enum class FaceBlendshapes {
    None = 0,
    Blink_L = 1,
    Blink_R = 2,
    Angry = 3,
    Smile = 4,
    ForceEyesClose = 5,
    Sad = 6,
    HurtEyeLeft = 7,
    HurtEyeRight = 8,
    HurtLipsLeft = 9,
    HurtLipsRight = 10,
    BrowsUp_L = 11,
    BrowsUp_R = 12,
    BrowsDown_L = 13,
    BrowsDown_R = 14,
    BlowCheek = 15,
    LipsBlow = 16,
    F_AA = 17,
    F_PP = 18,
    Tits_Min = 19,
    Tits_Max = 20,
    Ass_Max = 21,
};
inline constexpr int FaceBlendshapesCount = 22;

}  // namespace fernwick
