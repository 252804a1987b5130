#include "engine/audio/dsp/SixteenBits.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

static_assert(sizeof(Frame16) == 2 * sizeof(int16_t) && sizeof(Stereo) == 2 * sizeof(float));

namespace {
constexpr float FullScale = 32768;
}  // namespace

void NarrowFrames(const float* left, const float* right, size_t count, Frame16* frames) {
    size_t i = 0;
#if defined(__SSE2__)
    // Four frames at a time, each sample as `Narrow` gives it: the product by a power of two is exact, the largest of
    // the lowest bound and the sample and then the smallest of the highest bound and that are `std::clamp`, the cut
    // towards zero is the same, and a value already within sixteen bits is packed unchanged.
    const __m128 scale = _mm_set1_ps(FullScale);
    const __m128 lowest = _mm_set1_ps(-FullScale);
    const __m128 highest = _mm_set1_ps(FullScale - 1);
    const auto narrow = [&](const float* samples) {
        const __m128 scaled = _mm_mul_ps(_mm_loadu_ps(samples), scale);
        return _mm_cvttps_epi32(_mm_min_ps(highest, _mm_max_ps(lowest, scaled)));
    };
    for (; i + 4 <= count; i += 4) {
        const __m128i lefts = narrow(left + i);
        const __m128i rights = narrow(right + i);
        const __m128i both = _mm_packs_epi32(_mm_unpacklo_epi32(lefts, rights), _mm_unpackhi_epi32(lefts, rights));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(frames + i), both);
    }
#endif
    for (; i < count; ++i) frames[i] = {Narrow(left[i]), Narrow(right[i])};
}

void WidenFrames(const Frame16* kept, size_t count, Stereo* frames) {
    size_t i = 0;
#if defined(__SSE2__)
    // Four frames at a time: each sample moved to the top of its 32 bits and shifted back down keeps its sign, and a
    // quotient by a power of two is exact.
    const __m128 scale = _mm_set1_ps(1 / FullScale);
    for (; i + 4 <= count; i += 4) {
        const __m128i samples = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kept + i));
        const __m128i low = _mm_srai_epi32(_mm_unpacklo_epi16(samples, samples), 16);
        const __m128i high = _mm_srai_epi32(_mm_unpackhi_epi16(samples, samples), 16);
        float* out = &frames[i].left;
        _mm_storeu_ps(out, _mm_mul_ps(_mm_cvtepi32_ps(low), scale));
        _mm_storeu_ps(out + 4, _mm_mul_ps(_mm_cvtepi32_ps(high), scale));
    }
#endif
    for (; i < count; ++i) frames[i] = {kept[i].left / FullScale, kept[i].right / FullScale};
}

}  // namespace engine
