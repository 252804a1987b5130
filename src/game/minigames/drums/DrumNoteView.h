#pragma once

#include "game/core/Game.h"
#include "game/player/input/touch/ITouchButton.h"

namespace engine {
class Material;
class MeshRenderer;
class ParticleSystem;
class TrailRenderer;
}  // namespace engine

namespace fernwick {

class DrumRhythmConfig;

/// One note of the drums game. It slides from its lane's start to the lane's hit point before the pad, waits there
/// a moment, and is missed unless it was struck first; a struck note pops, a missed one shrinks away.
class DrumNoteView final : public Component {
public:
    enum class NotePhase { Traveling = 0, AtLine = 1, Missing = 2, Popping = 3 };

    static void Describe(Schema<DrumNoteView>& schema);

    void Configure(const DrumRhythmConfig* config) { _config = config; }
    void Activate(int laneIndex, const Asset<Material>& material, Vec3 startPosition, Vec3 hitPosition);
    void Tick(float deltaTime);
    /// False when it was struck or missed already.
    bool Hit();
    /// True once, right after it was missed.
    bool ConsumeMiss() { return std::exchange(_missPending, false); }
    void Deactivate();

    Vec3 Position() const { return Owner().Position(); }
    bool Active() const { return _active; }
    bool Judged() const { return _judged; }
    int LaneIndex() const { return _laneIndex; }
    NotePhase Phase() const { return _phase; }

private:
    void TickTraveling(float deltaTime);
    void TickAtLine(float deltaTime);
    void SetScaleFactor(float factor);
    void StopPerfect();

    Ref<MeshRenderer> meshRenderer;
    std::vector<Ref<ParticleSystem>> laneParticles;  ///< Tinted with the lane's colour.
    Ref<TrailRenderer> laneTrail;                    ///< Coloured with the lane's gradient.
    Ref<ParticleSystem> perfectParticle;             ///< Glints while the note is within the perfect reach.

    const DrumRhythmConfig* _config = nullptr;
    Vec3 _startPosition{0};
    Vec3 _hitPosition{0};
    Vec3 _baseScale{1};
    bool _baseScaleCaptured = false;
    NotePhase _phase = NotePhase::Traveling;
    float _age = 0;
    float _phaseAge = 0;
    bool _missPending = false;
    bool _perfectTelegraphed = false;
    bool _active = false;
    bool _judged = false;
    int _laneIndex = 0;
};

/// The notes that the drums game can have on its lanes at once. It never makes more.
class DrumNoteViewPool final : public Component {
public:
    static void Describe(Schema<DrumNoteViewPool>& schema);

    void Configure(const DrumRhythmConfig* config);
    /// The first note not in use, or none.
    Ref<DrumNoteView> Get() const;
    void ReturnAll();

    const std::vector<Ref<DrumNoteView>>& Views() const { return _views; }
    const std::vector<Ref<class DrumNoteTap>>& TapTargets() const { return tapTargets; }

private:
    std::vector<Ref<DrumNoteView>> _views;
    std::vector<Ref<DrumNoteTap>> tapTargets;
};

/// A finger on a note strikes it, as a finger on its pad would.
class DrumNoteTap final : public Component, public ITouchButton {
public:
    static void Describe(Schema<DrumNoteTap>& schema);

    Event<DrumNoteView&> OnNoteTapped;

    bool IsArmed() const { return _isArmed; }
    void SetArmed(bool armed) { _isArmed = armed; }

    bool Hovering() const override { return true; }
    bool MustHover() const override { return false; }
    bool AllowCameraMovementOnDrag() const override { return false; }
    void OnPressDown() override;
    void OnPressUp() override {}
    void OnDrag(Vec2) override {}

private:
    Ref<DrumNoteView> view;
    bool _isArmed = false;
};

}  // namespace fernwick
