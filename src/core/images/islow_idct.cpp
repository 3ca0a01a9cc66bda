#include "images/islow_idct.h"

#include <algorithm>
#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pm {
namespace {

// The Loeffler-Ligtenberg-Moschytz 8-point IDCT with 13-bit constants, as libjpeg runs it
// over each column and then each row, up to (not including) its final rounding shift.
// Every step is an integer sum or product, so each output is a fixed integer weighting
// of the inputs: kWeights below. With inputs in -16384..16383 (Fits below, checked before
// each pass) no sum leaves 32 bits.
template <typename Int>
constexpr std::array<Int, 8> Butterfly(const std::array<Int, 8>& in) {
    Int z2 = in[2];
    Int z3 = in[6];
    Int z1 = (z2 + z3) * 4433;
    const Int even2 = z1 - z3 * 15137;
    const Int even3 = z1 + z2 * 6270;
    const Int even0 = (in[0] + in[4]) * 8192;
    const Int even1 = (in[0] - in[4]) * 8192;
    const Int tmp10 = even0 + even3;
    const Int tmp13 = even0 - even3;
    const Int tmp11 = even1 + even2;
    const Int tmp12 = even1 - even2;

    Int tmp0 = in[7];
    Int tmp1 = in[5];
    Int tmp2 = in[3];
    Int tmp3 = in[1];
    z1 = tmp0 + tmp3;
    z2 = tmp1 + tmp2;
    z3 = tmp0 + tmp2;
    Int z4 = tmp1 + tmp3;
    const Int z5 = (z3 + z4) * 9633;
    tmp0 *= 2446;
    tmp1 *= 16819;
    tmp2 *= 25172;
    tmp3 *= 12299;
    z1 *= -7373;
    z2 *= -20995;
    z3 = z3 * -16069 + z5;
    z4 = z4 * -3196 + z5;
    tmp0 += z1 + z3;
    tmp1 += z2 + z4;
    tmp2 += z2 + z3;
    tmp3 += z1 + z4;
    return {tmp10 + tmp3, tmp11 + tmp2, tmp12 + tmp1, tmp13 + tmp0,
            tmp13 - tmp0, tmp12 - tmp1, tmp11 - tmp2, tmp10 - tmp3};
}

// kWeights[r][k]: the weight of input k in output r.
constexpr std::array<std::array<std::int32_t, 8>, 8> MakeWeights() {
    std::array<std::array<std::int32_t, 8>, 8> weights{};
    for (int k = 0; k < 8; ++k) {
        std::array<std::int64_t, 8> unit{};
        unit[static_cast<std::size_t>(k)] = 1;
        const std::array<std::int64_t, 8> out = Butterfly<std::int64_t>(unit);
        for (int r = 0; r < 8; ++r) {
            weights[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)] =
                static_cast<std::int32_t>(out[static_cast<std::size_t>(r)]);
        }
    }
    return weights;
}
constexpr std::array<std::array<std::int32_t, 8>, 8> kWeights = MakeWeights();

constexpr int kFirstShift = 13 - 2;       // 13-bit constants, 2 bits kept for the second pass
constexpr int kSecondShift = 13 + 2 + 3;  // and the 8 of the 2-D transform's scale

constexpr std::int32_t Descale(std::int32_t x, int n) { return (x + (1 << (n - 1))) >> n; }

// Values whose sum with another still fits in 16 bits: the SIMD code adds pairs in
// 16-bit lanes.
constexpr std::int32_t kLargest16 = 16383;
bool Fits(std::int32_t v) { return v >= -kLargest16 - 1 && v <= kLargest16; }

// The samples (before the 128 is added) on which libjpeg's C and SIMD code agree. The SIMD
// code saturates any sample to 0..255. The C code looks the sample up in a table of 1024
// entries by its low 10 bits, which clamps only from -512 to 511 and wraps beyond: -640 to
// -513 come out 255 and 512 to 895 come out 0. Outside this span the answer depends on how
// libjpeg was built, and only libjpeg itself can give it.
constexpr std::int32_t kLowestSample = -512;
constexpr std::int32_t kHighestSample = 511;

// The sample as both forms of libjpeg give it; false outside the span they agree on.
bool StoreSample(std::int32_t sample, std::uint8_t& to) {
    if (sample < kLowestSample || sample > kHighestSample) return false;
    to = static_cast<std::uint8_t>(std::clamp(sample + 128, 0, 255));
    return true;
}

}  // namespace

BlockIdct::BlockIdct(const std::array<std::int32_t, 64>& quant) : quant_(quant) {
    for (const std::int32_t q : quant) largestQuant_ = std::max(largestQuant_, std::abs(q));
    for (std::size_t i = 0; i < 64; ++i) quant16_[i] = static_cast<std::int16_t>(quant[i]);
    for (std::size_t r = 0; r < 8; ++r) {
        for (std::size_t p = 0; p < 4; ++p) {
            weightPairs_[r * 4 + p] = static_cast<std::int32_t>(
                static_cast<std::uint32_t>(static_cast<std::uint16_t>(kWeights[r][2 * p + 1])) << 16 |
                static_cast<std::uint16_t>(kWeights[r][2 * p]));
        }
        for (std::size_t k = 0; k < 8; ++k) secondPass_[r * 8 + k] = static_cast<std::int16_t>(kWeights[r][k]);
    }
}

bool BlockIdct::Samples(const std::int16_t* coefficients, int largest, unsigned rows, unsigned columns,
                        std::uint8_t* out, std::ptrdiff_t stride) const {
    // Every dequantised coefficient must fit as it does in libjpeg's SIMD code; only a
    // block that might not is looked at one by one.
    if (std::int64_t{largest} * largestQuant_ > kLargest16) {
        for (std::size_t i = 0; i < 64; ++i) {
            if (!Fits(coefficients[i] * quant_[i])) return false;
        }
    }
#if defined(__SSE2__)
    // A few rows are worked out on their own, as sums of 8 products per sample (in SIMD
    // lanes); for more, the butterfly that gives all 8 values of a pass at once costs
    // less. Both give the same numbers.
    // At most three rows: with three set bits taken away, none is left (this without a
    // population count instruction, which the baseline x86-64 lacks).
    unsigned fewer = rows & 0xFFu;
    for (int i = 0; i < 3; ++i) fewer &= fewer - 1;
    if (fewer == 0) return FewRows(coefficients, rows, columns, out, stride);
#endif
    std::int32_t work[64];
    for (std::size_t c = 0; c < 8; ++c) {
        std::array<std::int32_t, 8> column{};
        for (std::size_t j = 0; j < 8; ++j) column[j] = coefficients[j * 8 + c] * quant_[j * 8 + c];
        const std::array<std::int32_t, 8> sums = Butterfly(column);
        for (std::size_t r = 0; r < 8; ++r) work[r * 8 + c] = Descale(sums[r], kFirstShift);
    }
    // Set bits are taken one by one: a test of every bit would guess wrong too often.
    for (unsigned left = rows & 0xFFu; left != 0; left &= left - 1) {
        const int r = __builtin_ctz(left);
        std::array<std::int32_t, 8> row{};
        bool fits = true;
        for (std::size_t c = 0; c < 8; ++c) {
            row[c] = work[static_cast<std::size_t>(r) * 8 + c];
            fits &= Fits(row[c]);
        }
        if (!fits) return false;
        const std::array<std::int32_t, 8> sums = Butterfly(row);
        std::uint8_t* to = out + r * stride;
        for (unsigned wanted = columns & 0xFFu; wanted != 0; wanted &= wanted - 1) {
            const int c = __builtin_ctz(wanted);
            if (!StoreSample(Descale(sums[static_cast<std::size_t>(c)], kSecondShift), to[c])) return false;
        }
    }
    return true;
}

#if defined(__SSE2__)
// The sums of products for a few rows, eight lanes at a time: the weights and the
// dequantised coefficients (both checked to fit 16 bits) multiply in pairs into 32 bits.
bool BlockIdct::FewRows(const std::int16_t* coefficients, unsigned rows, unsigned columns, std::uint8_t* out,
                        std::ptrdiff_t stride) const {
    __m128i pairsLow[4];
    __m128i pairsHigh[4];
    for (int j = 0; j < 8; j += 2) {
        const __m128i a = _mm_mullo_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(coefficients + j * 8)),
                                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(quant16_.data() + j * 8)));
        const __m128i b =
            _mm_mullo_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(coefficients + j * 8 + 8)),
                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(quant16_.data() + j * 8 + 8)));
        pairsLow[j / 2] = _mm_unpacklo_epi16(a, b);
        pairsHigh[j / 2] = _mm_unpackhi_epi16(a, b);
    }
    const __m128i firstRound = _mm_set1_epi32(1 << (kFirstShift - 1));
    const __m128i largest = _mm_set1_epi32(kLargest16);
    const __m128i smallest = _mm_set1_epi32(-kLargest16 - 1);
    for (unsigned left = rows & 0xFFu; left != 0; left &= left - 1) {
        const int r = __builtin_ctz(left);
        __m128i low = firstRound;
        __m128i high = firstRound;
        for (int p = 0; p < 4; ++p) {
            const __m128i weights = _mm_set1_epi32(weightPairs_[static_cast<std::size_t>(r * 4 + p)]);
            low = _mm_add_epi32(low, _mm_madd_epi16(pairsLow[p], weights));
            high = _mm_add_epi32(high, _mm_madd_epi16(pairsHigh[p], weights));
        }
        low = _mm_srai_epi32(low, kFirstShift);
        high = _mm_srai_epi32(high, kFirstShift);
        const __m128i beyond =
            _mm_or_si128(_mm_or_si128(_mm_cmpgt_epi32(low, largest), _mm_cmplt_epi32(low, smallest)),
                         _mm_or_si128(_mm_cmpgt_epi32(high, largest), _mm_cmplt_epi32(high, smallest)));
        if (_mm_movemask_epi8(beyond) != 0) return false;
        const __m128i work = _mm_packs_epi32(low, high);  // the row's 8 values, 16 bits each
        std::uint8_t* to = out + r * stride;
        for (unsigned wanted = columns & 0xFFu; wanted != 0; wanted &= wanted - 1) {
            const int c = __builtin_ctz(wanted);
            const __m128i products =
                _mm_madd_epi16(work, _mm_loadu_si128(reinterpret_cast<const __m128i*>(secondPass_.data() + c * 8)));
            __m128i sum = _mm_add_epi32(products, _mm_shuffle_epi32(products, _MM_SHUFFLE(1, 0, 3, 2)));
            sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, _MM_SHUFFLE(2, 3, 0, 1)));
            if (!StoreSample(Descale(_mm_cvtsi128_si32(sum), kSecondShift), to[c])) return false;
        }
    }
    return true;
}
#endif

}  // namespace pm
