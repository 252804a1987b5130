/*
 * Turns a song into a mastered stereo mix and its stems. The parts are grouped by stem name, and
 * each group goes through a `Desk` that renders, automates and ducks its parts, then adds their
 * echo and room. The stems are summed into the mix, and `Master` levels both with the same gains.
 * The dips are worked out once for the whole song and lent to every desk, and their length sets
 * the length of all buffers, which is what lets stems and mix line up frame by frame.
 */
#include "bake/sound/song/Sequencer.h"

#include "engine/audio/dsp/Limiter.h"
#include "engine/audio/dsp/Reverb.h"
#include "engine/base/Hash.h"

namespace bake {
namespace {

// Kept after the last step so that notes, echo and room can ring out; the second half of it is
// faded.
constexpr float TailSeconds = 1.5f;
constexpr float MasterLoudness = 0.22f;  ///< Of the loudest few seconds.
/// Lossy encoding overshoots, so the ceiling stays a little below full scale.
constexpr float MasterCeiling = 0.84f;
// Counted in sixteenths: at 120 beats a minute the echo returns after 0.375 seconds.
constexpr int EchoSteps = 3;
constexpr float EchoFeedback = 0.42f;

/// Renders each different note of a part once: a song is mostly repeats.
class PartPlayer {
public:
    // The seed comes from the part's name, so a part's noise does not change when other parts are
    // added or moved.
    PartPlayer(const SongPart& part, double stepSeconds)
        : _part(part), _stepSeconds(stepSeconds), _random(engine::Crc32(part.name)) {}

    // Velocity is not in the key because `Play` applies it while mixing. The reference stays good
    // while later notes are added, as a map does not move its elements.
    const Samples& Sound(const std::vector<int>& notes, int steps) {
        Samples& sound = _sounds[{notes, steps}];
        // An empty entry is one that the lookup has just inserted.
        if (!sound.empty()) return sound;
        for (const int note : notes) {
            // Pitch counts from A4, which is note 69, so note 57 becomes -12. Four steps of 0.125
            // seconds with a gate of 0.9 are held for 0.45 seconds.
            const Note played{.semitones = float(note - 69), .seconds = float(steps * _stepSeconds) * _part.gate};
            MixInto(sound, _part.instrument.Render(played, _random), 0);
        }
        // Measured on the sum of the notes, so a whole chord comes out as loud as a single note.
        // The negated comparison also catches NaN.
        const float loudness = Loudness(sound, 0.05f);
        if (!(loudness > Silence))
            throw std::invalid_argument(fmt::format("parts.{}: its instrument is silent", _part.name));
        Scale(sound, engine::DecibelsToGain(_part.level) / loudness);
        return sound;
    }

private:
    const SongPart& _part;
    double _stepSeconds;
    engine::RandomGenerator _random;
    std::map<std::pair<std::vector<int>, int>, Samples> _sounds;
};

/// The parts of one stem, with a room and an echo of their own so that the stem is complete by itself.
class Desk {
public:
    // Both references are kept, so the song and the dips must outlive the desk.
    Desk(const Song& song, const std::vector<float>& dips)
        : _song(song), _dips(dips), _sum(dips.size()), _toRoom(dips.size()), _toEcho(dips.size()) {}

    // `_channel` is scratch space that `Play` refills for every part, so automation must follow it
    // and come before the sum. The sends are taken after ducking, so a ducked part also feeds less
    // into room and echo. With a duck of 0.5, a dip of 0.8 leaves a factor of 0.6.
    void Add(size_t index) {
        const SongPart& part = _song.parts[index];
        Play(index);
        Automate(index);
        for (size_t i = 0; i < _sum.size(); ++i) {
            const Stereo frame = _channel[i] * (1 - part.duck * _dips[i]);
            _sum[i] += frame;
            _toRoom[i] += frame.Mono() * part.reverb;
            _toEcho[i] += frame.Mono() * part.echo;
        }
    }

    // The fade comes last so that it covers echo and room too. The sum is moved out, which ends
    // the desk's use.
    Samples Finish() {
        AddEcho();
        AddRoom();
        FadeOut(_sum, FramesIn(TailSeconds / 2));
        return std::move(_sum);
    }

private:
    void Play(size_t index) {
        const SongPart& part = _song.parts[index];
        // Two steps halved give the plain length of a step, since swing delays the odd ones.
        PartPlayer player(part, _song.SecondsAt(2) / 2);
        _channel.assign(_sum.size(), {});
        for (const auto& [strike, step, chord] : _song.StrikesOf(index)) {
            const Samples& sound = player.Sound(strike.Notes(*chord, part.lowest), strike.length);
            const size_t start = FramesIn(_song.SecondsAt(step));
            // Cuts what rings past the end, or `MixInto` would grow the channel beyond `_sum`. The
            // subtraction needs `start` to lie within the channel.
            const std::span fitting(sound.data(), std::min(sound.size(), _channel.size() - start));
            MixInto(_channel, fitting, start, PanGains(part.pan) * strike.velocity);
        }
    }

    void Automate(size_t index) {
        const auto isAutomated = [index](const SongSection& section) {
            return section.passages[index].lowPass.IsSet() || section.passages[index].gain.IsSet();
        };
        // One automated section is enough to send the whole part through the filter; sections
        // without a sweep then use the open cutoff and a gain of 1.
        if (std::ranges::none_of(_song.sections, isAutomated)) return;

        // Both controls glide, so that notes which ring across the edge of a section do not click there.
        constexpr size_t ControlFrames = 64;
        // Share of the remaining way covered in each block: from 1000 towards 2000 the cutoff goes
        // to 1200, then 1360.
        constexpr float Glide = 0.2f;
        constexpr float Open = 20000;
        engine::Filter<Stereo> filter(SynthRate);
        float cutoff = 0;
        float gain = 0;
        for (const SongSection& section : _song.sections) {
            const SongPassage& passage = section.passages[index];
            const size_t start = FramesIn(_song.SecondsAt(section.firstStep));
            const size_t length = FramesIn(_song.SecondsAt(section.firstStep + section.steps)) - start;
            // The last section also takes in the tail. Progress passes 1 there, and the sweeps
            // hold their last value.
            const size_t end = &section == &_song.sections.back() ? _channel.size() : start + length;
            for (size_t block = start; block < end; block += ControlFrames) {
                const float progress = float(block - start) / float(length);
                // The first block takes its cutoff at once rather than gliding up from 0, while
                // the gain still ramps from 0 within that block.
                const float glide = block == 0 ? 1 : Glide;
                cutoff = std::lerp(cutoff, passage.lowPass.IsSet() ? passage.lowPass.Geometric(progress) : Open, glide);
                const float nextGain = std::lerp(gain, passage.gain.IsSet() ? passage.gain.Linear(progress) : 1, glide);
                const float stride = (nextGain - gain) / ControlFrames;
                filter.SetLowPass(cutoff, 1.1f);
                // `gain` moves on with every frame, so a block cut short by the section's end
                // hands over the level it really reached.
                for (size_t i = block; i < std::min(block + ControlFrames, end); ++i) {
                    _channel[i] = filter.Process(_channel[i]) * (gain += stride);
                }
            }
        }
    }

    /// Bounces from left to right, a little duller each time.
    void AddEcho() {
        const int delay = int(FramesIn(EchoSteps * _song.SecondsAt(2) / 2));
        engine::DelayLine left(delay);
        engine::DelayLine right(delay);
        engine::Filter<float> band(SynthRate);
        band.SetBandPass(1500, 0.4f);
        for (size_t i = 0; i < _sum.size(); ++i) {
            // Both lines are read before either is written. Leaving the filter aside, a send of 1
            // returns as 1 on the left, then 0.71 on the right, then 0.71 * 0.42 = 0.3 on the
            // left. The filter sits in this loop, so every round trip passes it again.
            const Stereo echo{left.Read(delay), right.Read(delay)};
            left.Write(band.Process(_toEcho[i] + echo.right * EchoFeedback));
            right.Write(echo.left * (1 + EchoFeedback) / 2);
            _sum[i] += echo * (1 - _dips[i] / 2);
        }
    }

    void AddRoom() {
        // The dry level is practically nothing because the direct sound is already in `_sum`.
        engine::Reverb room(SynthRate, {.decaySeconds = _song.roomSeconds,
                                        .density = 1,
                                        .lowShelfHz = 300,
                                        .lowShelfDb = -18,
                                        .earlyLateMix = 0.9f,
                                        .wetDb = 0,
                                        .dryDb = -200});
        for (size_t i = 0; i < _sum.size(); ++i) _sum[i] += room.Process({_toRoom[i], _toRoom[i]}) * (1 - _dips[i] / 2);
    }

    const Song& _song;
    const std::vector<float>& _dips;
    Samples _channel;
    Samples _sum;
    std::vector<float> _toRoom;
    std::vector<float> _toEcho;
};

/// For each frame, how far (0..1) the other parts make way for the beat. This is the pumping of dance music.
std::vector<float> Dips(const Song& song) {
    // Stays all zero when the song names no part to duck under.
    std::vector<float> dips(FramesIn(song.SecondsAt(song.Steps()) + TailSeconds));
    if (!song.duckUnder) return dips;
    const float fall = float(FramesIn(0.004));
    const size_t length = FramesIn(song.SecondsAt(4) * 0.7);
    for (const PlacedStrike& beat : song.StrikesOf(*song.duckUnder)) {
        const size_t start = FramesIn(song.SecondsAt(beat.step));
        for (size_t i = 0; i < length && start + i < dips.size(); ++i) {
            // Rises within 4 milliseconds, then eases back over 0.7 of a beat, which is 0.35
            // seconds at 120 beats a minute.
            const float dip = std::min(float(i) / fall, engine::SmoothStep(1, 0, float(i) / float(length)));
            // The larger dip wins where beats overlap, so they do not add up.
            dips[start + i] = std::max(dips[start + i], dip * beat.strike.velocity);
        }
    }
    return dips;
}

/// The stems are turned down together with the mix, so that they still add up to it.
void Master(Mixdown& song) {
    const float loudness = Loudness(song.mix, 3);
    if (!(loudness > Silence)) throw std::invalid_argument("arrangement: nothing plays");
    const float makeUp = MasterLoudness / loudness;
    engine::Limiter limiter(SynthRate, MasterCeiling);
    // The limiter answers `Latency` frames late, so the loop runs on with silence to fetch the
    // last frames. Writing in place works because `i` is never ahead of the frame being read.
    for (size_t ahead = 0; ahead < song.mix.size() + engine::Limiter::Latency; ++ahead) {
        const Stereo limited = limiter.Process(ahead < song.mix.size() ? song.mix[ahead] * makeUp : Stereo{});
        if (ahead < engine::Limiter::Latency) continue;
        const size_t i = ahead - engine::Limiter::Latency;
        song.mix[i] = limited;
        // The gain must be read after `Process`, as it belongs to the frame just returned.
        // Indexing by `i` relies on stems as long as the mix.
        for (auto& [name, stem] : song.stems) stem[i] = stem[i] * (makeUp * limiter.Gain());
    }
}

}  // namespace

Mixdown PlaySong(const Song& song) {
    std::map<std::string, std::vector<size_t>> partsByStem;
    for (size_t i = 0; i < song.parts.size(); ++i) partsByStem[song.parts[i].stem].push_back(i);

    const std::vector<float> dips = Dips(song);
    Mixdown mixdown;
    for (const auto& [stem, parts] : partsByStem) {
        Desk desk(song, dips);
        for (const size_t part : parts) desk.Add(part);
        Samples sound = desk.Finish();
        MixInto(mixdown.mix, sound, 0);
        // Parts without a stem name share a desk as well but end up in the mix alone. The move has
        // to follow the mixing.
        if (!stem.empty()) mixdown.stems[stem] = std::move(sound);
    }
    Master(mixdown);
    return mixdown;
}

}  // namespace bake
