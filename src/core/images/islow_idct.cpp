#include "images/islow_idct.h"

#include <algorithm>
#include <cstdlib>

namespace pm {
namespace {

// The Loeffler-Ligtenberg-Moschytz 8-point IDCT with 13-bit constants, as libjpeg runs it
// over each column and then each row, up to (not including) its final rounding shift.
// Every step is an integer sum or product, so each output is a fixed integer weighting
// of the inputs: kWeights below.
// With inputs of at most 15 bits (as checked below) no sum leaves 32 bits.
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
        for (int r = 0; r < 8; ++r)
            weights[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)] =
                static_cast<std::int32_t>(out[static_cast<std::size_t>(r)]);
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

}  // namespace

BlockIdct::BlockIdct(const std::array<std::int32_t, 64>& quant) : quant_(quant) {
    for (const std::int32_t q : quant) largestQuant_ = std::max(largestQuant_, std::abs(q));
    for (std::size_t r = 0; r < 8; ++r)
        for (std::size_t j = 0; j < 8; ++j)
            for (std::size_t c = 0; c < 8; ++c) firstPass_[r][j * 8 + c] = kWeights[r][j] * quant[j * 8 + c];
}

bool BlockIdct::Samples(const std::int16_t* coefficients, int largest, unsigned rows, unsigned columns,
                        std::uint8_t* out, std::ptrdiff_t stride) const {
    // Every dequantised coefficient must fit as it does in libjpeg's SIMD code; only a
    // block that might not is looked at one by one.
    if (std::int64_t{largest} * largestQuant_ > kLargest16)
        for (std::size_t i = 0; i < 64; ++i)
            if (!Fits(coefficients[i] * quant_[i])) return false;
    // A sample is worked out on its own as a sum of 8 products per pass; where most of a
    // block's rows (or of a row's samples) are wanted, the butterfly that gives all 8 at
    // once costs less. Both give the same numbers.
    const int rowCount = __builtin_popcount(rows & 0xFFu);
    const bool allColumns = __builtin_popcount(columns & 0xFFu) > 3;
    std::int32_t work[64];
    if (rowCount > 3) {
        for (std::size_t c = 0; c < 8; ++c) {
            std::array<std::int32_t, 8> column{};
            for (std::size_t j = 0; j < 8; ++j) column[j] = coefficients[j * 8 + c] * quant_[j * 8 + c];
            const std::array<std::int32_t, 8> sums = Butterfly(column);
            for (std::size_t r = 0; r < 8; ++r) work[r * 8 + c] = Descale(sums[r], kFirstShift);
        }
    }
    // Set bits are taken one by one: a test of every bit would guess wrong too often.
    for (unsigned left = rows & 0xFFu; left != 0; left &= left - 1) {
        const int r = __builtin_ctz(left);
        std::int32_t* row = work + r * 8;
        if (rowCount <= 3) {
            const std::array<std::int32_t, 64>& weights = firstPass_[static_cast<std::size_t>(r)];
            std::int32_t sums[8] = {};
            for (std::size_t j = 0; j < 8; ++j)
                for (std::size_t c = 0; c < 8; ++c) sums[c] += weights[j * 8 + c] * coefficients[j * 8 + c];
            for (std::size_t c = 0; c < 8; ++c) row[c] = Descale(sums[c], kFirstShift);
        }
        bool fits = true;
        for (std::size_t c = 0; c < 8; ++c) fits &= Fits(row[c]);
        if (!fits) return false;
        std::int32_t samples[8];
        if (allColumns) {
            std::array<std::int32_t, 8> in{};
            std::copy(row, row + 8, in.begin());
            const std::array<std::int32_t, 8> sums = Butterfly(in);
            for (std::size_t c = 0; c < 8; ++c) samples[c] = Descale(sums[c], kSecondShift);
        }
        std::uint8_t* to = out + r * stride;
        for (unsigned wanted = columns & 0xFFu; wanted != 0; wanted &= wanted - 1) {
            const int c = __builtin_ctz(wanted);
            if (!allColumns) {
                const std::array<std::int32_t, 8>& w = kWeights[static_cast<std::size_t>(c)];
                std::int32_t sum = 0;
                for (std::size_t k = 0; k < 8; ++k) sum += w[k] * row[k];
                samples[c] = Descale(sum, kSecondShift);
            }
            const std::int32_t sample = samples[c];
            // Here the SIMD code saturates and the C code wraps through its range table;
            // both give the same sample inside this span.
            if (sample < -640 || sample > 383) return false;
            to[c] = static_cast<std::uint8_t>(std::clamp(sample + 128, 0, 255));
        }
    }
    return true;
}

}  // namespace pm
