// Where a needle points for a shown value, as the host reads its
// calibration table: straight lines between neighbouring points, the end
// points beyond the ends.
#pragma once

#include "abi/gauge_records.h"

namespace b7test {

struct DialPoint {
    double x, y;
};

inline DialPoint dial_point(const b7::Needle& needle, double value) {
    const b7::CalibrationPoint* t = needle.table;
    const std::uint32_t n = needle.points;
    if (n == 0) return {0, 0};
    if (value <= t[0].value) return {double(t[0].x), double(t[0].y)};
    for (std::uint32_t i = 1; i < n; ++i) {
        if (value > t[i].value) continue;
        const double f = (value - t[i - 1].value) / (t[i].value - t[i - 1].value);
        return {t[i - 1].x + f * (t[i].x - t[i - 1].x), t[i - 1].y + f * (t[i].y - t[i - 1].y)};
    }
    return {double(t[n - 1].x), double(t[n - 1].y)};
}

}  // namespace b7test
