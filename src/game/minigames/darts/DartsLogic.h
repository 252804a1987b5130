#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"
#include "game/props/breakables/IConnectable.h"

namespace engine {
class RandomGenerator;
class Text;
}  // namespace engine

namespace fernwick {

class Drotic;
class SaveService;

/// The games room's dart board. It scores every dart that sticks in it by segment and ring, shows the points with a
/// cheeky phrase, and keeps a running total in the save until its reset button is pressed. Its face lies in a plane
/// of constant x, the centre's up axis pointing at the edge between the last segment and the first, its right axis
/// telling the two halves apart: segments run from up over the left half and back up the right.
class DartsLogic final : public Component, public IAffectConnectable {
public:
    static void Describe(Schema<DartsLogic>& schema);

    Event<bool> OnResultCreated;
    Event<Drotic&, int> OnResultCreatedScored;
    Event<Drotic&> OnDartHit;

    /// Scores a strike at the target, the dart's tip.
    void CheckSegment(Drotic& dart, Vec3 target);
    /// The ring's multiplier at a point, 0 off the board; a ring beyond the ninth is a flat score.
    int GetMultiplier(Vec3 hitPoint);
    static float GetRealAngle(float angle) { return angle > 180 ? angle - 360 : angle; }
    /// Degrees from the up axis, over the left half and back up the right, for a point on the face.
    float AngleOf(Vec3 point) const;
    int SegmentOf(float angle) const;
    /// Pulls out every dart stuck in it.
    void ClearStuckObjects();
    void OnResetPressed();

    bool IsLockedForEvent() const { return _isLockedForEvent; }
    /// While locked, guests leave it alone.
    void SetLockedForEvent(bool locked) { _isLockedForEvent = locked; }
    SceneObject& Center() const { return *center; }
    int CountOfLines() const { return static_cast<int>(360 / segmentAngle); }
    std::vector<Ref<IConnectable>>& Connectables() override { return _connectables; }
    const std::vector<int>& PointSegments() const { return pointSegments; }
    const std::vector<Ref<Text>>& PointTitles() const { return pointTitles; }
    int TotalScore() const { return totalScore; }
    const std::string& CurrentScoreText() const;
    const std::string& TotalScoreText() const;
    const std::string& ResultText() const;
    bool IsCountingUp() const { return _countUp.IsRunning(); }

    struct Title {
        Vec3 position;  ///< In the template's parent's space.
        int value;
    };
    /// Where the segments' numbers go about the centre, at the template label's distance, each over its segment.
    std::vector<Title> CreatePointTitles(RandomGenerator& random) const;

private:
    void Inject(Container& services) override;
    void Start() override;
    void OnDestroy() override;
    void CheckSettings();
    void PunchResult();
    Routine CountUp(int target);
    const std::string& Phrase(const std::vector<std::string>& phrases);

    Ref<SceneObject> center;
    float segmentAngle = 18;              ///< Degrees of one segment.
    std::vector<float> ranges;            ///< Ring radii in metres, outermost first.
    std::vector<int> segmentMultipliers;  ///< One a ring, the last for the bull.
    std::vector<int> pointSegments;       ///< The points of each segment.
    Ref<Text> pointsTitleTMP;             ///< The template of the segments' numbers.
    std::vector<Ref<Text>> pointTitles;
    Ref<Text> currentScoreTMP;
    Ref<Text> totalScoreTMP;
    float totalScoreReachSpeed = 1;  ///< Whole count-ups a second.
    std::vector<std::string> resultPhrases;
    std::vector<std::string> missedPhrases;
    Ref<Text> resultTMP;
    Ref<SceneObject> resultTextContainer;

    Ref<SaveService> _saveService;

    bool _isLockedForEvent = false;
    std::vector<Ref<IConnectable>> _connectables;
    int totalScore = 0;
    float angle = 0;
    int segment = 0;
    int value = 0;
    float distance = 0;
    int multiplier = 0;
    RoutineHandle _countUp;
    Vec3 _currentScoreScale{1};
    Tween _resultPunch;
    Tween _scorePunch;
};

}  // namespace fernwick
