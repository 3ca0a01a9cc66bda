#pragma once
// libjpeg's default inverse DCT (the accurate integer one), worked out only for the
// samples of a block that are asked for. Each of its two passes is a fixed integer sum of
// products followed by one rounding shift, so a sample of a row or two is computed as that
// sum, directly; more rows take libjpeg's butterfly. Either way a sample comes out as
// libjpeg's own byte for byte.
#include <array>
#include <cstddef>
#include <cstdint>

namespace pm {

class BlockIdct {
public:
    // quant: the component's table in natural order, each entry as libjpeg holds it (a
    // 16-bit signed value).
    explicit BlockIdct(const std::array<std::int32_t, 64>& quant);

    // coefficients: one block in natural order, none larger in size than largest. Writes
    // the samples of every row in rows (bit r for row r) that lie in columns (bit c for
    // column c) to out + r * stride + c. False for values no real picture reaches, where
    // libjpeg's SIMD and plain C code part ways (a coefficient or an intermediate beyond
    // 16 bits, a sample outside -512..511 before the 128 is added) and only libjpeg
    // itself can say what it gives.
    bool Samples(const std::int16_t* coefficients, int largest, unsigned rows, unsigned columns, std::uint8_t* out,
                 std::ptrdiff_t stride) const;

private:
    std::array<std::int32_t, 64> quant_;
    std::int32_t largestQuant_ = 0;
    // For SIMD code: the steps at 16 bits, the first pass's weights of each output row in
    // pairs of neighbouring inputs, and the second pass's by output column.
    std::array<std::int16_t, 64> quant16_{};
    std::array<std::int32_t, 32> weightPairs_{};
    std::array<std::int16_t, 64> secondPass_{};

    bool FewRows(const std::int16_t* coefficients, unsigned rows, unsigned columns, std::uint8_t* out,
                 std::ptrdiff_t stride) const;
};

}  // namespace pm
