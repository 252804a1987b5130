/*
 * Scores a dart by where it lands around the board's centre: the angle picks the segment's value
 * and the distance picks the ring's multiplier. CheckSegment runs that chain, adds the score to a
 * saved running total, updates the labels and raises the result events that DartsEvent waits for.
 * This total lasts across sessions until OnResetPressed, apart from the session score kept by
 * DartsEvent. CheckSettings refuses tables whose sizes don't fit the rings and segments, since the
 * scoring indexes them directly.
 */
#include "game/minigames/darts/DartsLogic.h"

#include "engine/base/Random.h"
#include "engine/scene/Tweens.h"
#include "engine/ui/Text.h"
#include "game/progress/save/SaveService.h"

namespace fernwick {

namespace {
constexpr int FlatScoreFrom = 11;  ///< A multiplier this high is the score itself: the bull and its ring.
const std::string NoText;
}  // namespace

void DartsLogic::Describe(Schema<DartsLogic>& schema) {
    schema.Required("center", &DartsLogic::center)
        .Field("segmentAngle", &DartsLogic::segmentAngle)
        .Required("ranges", &DartsLogic::ranges)
        .Required("segmentMultipliers", &DartsLogic::segmentMultipliers)
        .Field("pointSegments", &DartsLogic::pointSegments)
        .Field("pointsTitleTMP", &DartsLogic::pointsTitleTMP)
        .Field("pointTitles", &DartsLogic::pointTitles)
        .Field("currentScoreTMP", &DartsLogic::currentScoreTMP)
        .Field("totalScoreTMP", &DartsLogic::totalScoreTMP)
        .Field("totalScoreReachSpeed", &DartsLogic::totalScoreReachSpeed)
        .Field("resultPhrases", &DartsLogic::resultPhrases)
        .Field("missedPhrases", &DartsLogic::missedPhrases)
        .Field("resultTMP", &DartsLogic::resultTMP)
        .Field("resultTextContainer", &DartsLogic::resultTextContainer)
        .Method("OnResetPressed", &DartsLogic::OnResetPressed)
        .AfterRead(&DartsLogic::CheckSettings);
}

void DartsLogic::CheckSettings() {
    // Written as a negation so that a NaN fails too; the comparison of the radii below does the
    // same.
    if (!(segmentAngle > 0 && segmentAngle <= 360)) throw std::invalid_argument("segmentAngle: not in (0, 360]");
    if (ranges.empty()) throw std::invalid_argument("ranges: no rings");
    for (size_t i = 1; i < ranges.size(); ++i) {
        if (!(ranges[i] < ranges[i - 1])) throw std::invalid_argument("ranges: the radii must fall, outermost first");
    }
    if (segmentMultipliers.size() < ranges.size())
        throw std::invalid_argument("segmentMultipliers: fewer than the rings of ranges");
    // An empty list is allowed and turns scoring off, as CheckSegment then returns at once.
    if (!pointSegments.empty() && static_cast<int>(pointSegments.size()) != CountOfLines())
        throw std::invalid_argument(
            fmt::format("pointSegments: {} values for {} segments", pointSegments.size(), CountOfLines()));
}

void DartsLogic::Inject(Container& services) { services.Fill(_saveService); }

void DartsLogic::Start() {
    // Taken before any punch has run, so it is the resting size that later punches grow from and
    // return to.
    if (currentScoreTMP) _currentScoreScale = currentScoreTMP->Owner().LocalScale();
    if (currentScoreTMP) currentScoreTMP->SetText("");
    if (totalScoreTMP) totalScoreTMP->SetText("");
    totalScore = _saveService->GetDartsBoardScore();
    // A total of zero leaves the label blank, the same look as after a reset.
    if (totalScore > 0 && totalScoreTMP) totalScoreTMP->SetText(fmt::to_string(totalScore));
}

void DartsLogic::OnDestroy() {
    // The tweens' completion callbacks capture this object, so they must not outlive it.
    _resultPunch.Kill();
    _scorePunch.Kill();
}

float DartsLogic::AngleOf(Vec3 point) const {
    const Vec3 centre = center->Position();
    // Taking the centre's own x drops the depth, so the angle is measured in the world's y-z
    // plane.
    const Vec3 offset = Vec3(centre.x, point.y, point.z) - centre;
    const Vec3 direction = Length(offset) > 1e-5f ? Normalized(offset) : Vec3();
    const Vec3 up = center->Up();
    const float root = std::sqrt(LengthSquared(up) * LengthSquared(direction));
    // Rounding can push the cosine just past 1, for which acos gives NaN, hence the clamp. A point
    // at the very centre has no direction and reads as angle 0. The factor turns radians into
    // degrees.
    const float theta = root < 1e-15f ? 0 : std::acos(std::clamp(Dot(up, direction) / root, -1.0f, 1.0f)) * 57.29578f;
    // acos covers only half a turn, so the side decides the rest: a point straight to the centre's
    // right has theta 90 and becomes 270, while one to the left stays 90.
    return Dot(direction, center->Right()) > 0 ? 360 - theta : theta;
}

// An angle that comes to a whole turn lies at the start of the first segment.
int DartsLogic::SegmentOf(float angleOnBoard) const {
    // With segments of 18 degrees, 95 / 18 is 5.28, which gives segment 5.
    const int found = static_cast<int>(angleOnBoard / segmentAngle);
    return found >= CountOfLines() ? 0 : std::max(found, 0);
}

int DartsLogic::GetMultiplier(Vec3 hitPoint) {
    distance = Length(hitPoint - center->Position());
    // Radii fall from the outermost, so beyond the first one is off the board. With radii 10, 6
    // and 2, a distance of 12 gives 0, 8 takes the first multiplier and 1 takes the last.
    if (distance > ranges.front()) return 0;
    int result = 1;
    for (size_t i = 0; i + 1 < ranges.size(); ++i) {
        if (ranges[i] > distance && distance > ranges[i + 1]) result = segmentMultipliers[i];
    }
    if (distance <= ranges.back()) result = segmentMultipliers[ranges.size() - 1];
    return result;
}

void DartsLogic::CheckSegment(Drotic& dart, Vec3 target) {
    if (pointSegments.empty()) return;
    OnDartHit(dart);
    const Vec3 point(center->Position().x, target.y, target.z);
    angle = AngleOf(point);
    segment = SegmentOf(angle);
    value = pointSegments[segment];
    multiplier = GetMultiplier(point);
    // Multiplier 3 on value 20 scores 60, while a multiplier of 50 scores 50 in whichever segment
    // it lies. Off the board the multiplier is 0, and so is the score.
    const int score = multiplier < FlatScoreFrom ? multiplier * value : multiplier;

    PunchResult();
    if (score > 0) {
        totalScore += score;
        // Two count-ups at once would both write the label. The new one starts from the number on
        // show, so cutting the old one short makes no jump.
        _countUp.Stop();
        _countUp = StartRoutine(CountUp(totalScore));
        // Saved at once, without waiting for the label to count up.
        _saveService->SetDartsBoardScore(totalScore);
    }
    if (resultTMP) resultTMP->SetText(Phrase(score > 0 ? resultPhrases : missedPhrases));
    OnResultCreated(score > 0);
    // Raised for a miss as well, with score 0, so a listener waiting on the throw needn't sit out
    // its timeout.
    OnResultCreatedScored(dart, score);

    if (currentScoreTMP) {
        _scorePunch.Kill();
        SceneObject& label = currentScoreTMP->Owner();
        // Both halves aim at multiples of the stored resting scale, so a hit in the middle of a
        // punch doesn't make the label grow for good.
        _scorePunch = Tweens::Scale(label, _currentScoreScale * 1.1f, 0.1f).OnComplete([this] {
            if (currentScoreTMP) _scorePunch = Tweens::Scale(currentScoreTMP->Owner(), _currentScoreScale, 0.2f);
        });
        currentScoreTMP->SetText(fmt::to_string(score));
    }
}

void DartsLogic::PunchResult() {
    if (!resultTextContainer) return;
    _resultPunch.Kill();
    _resultPunch = Tweens::Scale(*resultTextContainer, 1.2f, 0.1f).OnComplete([this] {
        // The shrinking half takes over the same handle, so a later Kill reaches whichever half is
        // running.
        if (resultTextContainer) _resultPunch = Tweens::Scale(*resultTextContainer, 1, 0.1f);
    });
}

const std::string& DartsLogic::Phrase(const std::vector<std::string>& phrases) {
    // A reference is returned, so the empty case needs a string that outlives the call.
    if (phrases.empty()) return NoText;
    return phrases[Random::Range(0, static_cast<int>(phrases.size()))];
}

Routine DartsLogic::CountUp(int target) {
    if (!totalScoreTMP) co_return;
    if (totalScoreTMP->GetText().empty()) totalScoreTMP->SetText("0");
    int start = 0;
    try {
        // Text that isn't a number leaves the start at 0 instead of ending the routine.
        start = std::stoi(totalScoreTMP->GetText());
    } catch (const std::exception&) {
    }
    totalScoreTMP->SetText(fmt::to_string(start));
    for (float t = 0;;) {
        co_await NextFrame();
        t += Time::DeltaTime() * totalScoreReachSpeed;
        if (t >= 1) break;
        // From 40 to 100, half way shows 70. The cast cuts off fractions, and the line after the
        // loop writes the exact target.
        totalScoreTMP->SetText(fmt::to_string(static_cast<int>(start + (target - start) * Clamp01(t))));
    }
    totalScoreTMP->SetText(fmt::to_string(target));
}

void DartsLogic::ClearStuckObjects() {
    // Each pulls itself off the list as it comes out.
    for (size_t i = _connectables.size(); i-- > 0;) {
        // Unconnecting one object may take others off the list too, so the index is checked again
        // before use.
        if (i < _connectables.size()) {
            if (const Ref<IConnectable> stuck = _connectables[i]) stuck->Unconnect();
        }
    }
    // Empty entries have nothing to unconnect and would otherwise stay on the list.
    std::erase(_connectables, nullptr);
}

void DartsLogic::OnResetPressed() {
    // A count-up still running would write the old total back.
    _countUp.Stop();
    totalScore = 0;
    _saveService->SetDartsBoardScore(0);
    if (currentScoreTMP) currentScoreTMP->SetText("");
    if (totalScoreTMP) totalScoreTMP->SetText("");
}

const std::string& DartsLogic::CurrentScoreText() const {
    return currentScoreTMP ? currentScoreTMP->GetText() : NoText;
}
const std::string& DartsLogic::TotalScoreText() const { return totalScoreTMP ? totalScoreTMP->GetText() : NoText; }
const std::string& DartsLogic::ResultText() const { return resultTMP ? resultTMP->GetText() : NoText; }

std::vector<DartsLogic::Title> DartsLogic::CreatePointTitles(RandomGenerator& random) const {
    std::vector<Title> titles;
    if (!pointsTitleTMP) return titles;
    const SceneObject& parent = pointsTitleTMP->Owner().Parent() ? *pointsTitleTMP->Owner().Parent() : Owner();
    const Vec3 centre = center->Position();
    const float radius = Length(pointsTitleTMP->Owner().Position() - centre);
    std::vector<int> values(CountOfLines());
    // The numbers run from 1 to the count of segments and are then shuffled, so each appears once.
    for (int k = 0; k < CountOfLines(); ++k) values[k] = k + 1;
    random.Shuffle(values);
    // Each number stands at the template's depth, turned about the face's normal away from the centre's right, as
    // the segments count.
    const float depth = pointsTitleTMP->Owner().LocalPosition().z;
    for (int k = 0; k < CountOfLines(); ++k) {
        // The added half puts a number in the middle of its segment: with 18 degrees, the first
        // stands at 9 and the second at 27.
        const Quat turn = AngleAxis((k + 0.5f) * segmentAngle, center->Forward());
        // The circle is laid out in world space and converted, because the returned positions are
        // local to the template's parent.
        Vec3 local = parent.InverseTransformPoint(centre + radius * (turn * center->Up()));
        local.z = depth;
        titles.push_back({local, values[k]});
    }
    return titles;
}

}  // namespace fernwick
