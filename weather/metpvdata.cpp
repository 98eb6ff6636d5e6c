/*
 * Derives each series' daily maximum, minimum, sum and mean from hours 0..23, overwriting slots
 * 24..27 on every call.
 */
#include "weather/metpvdata.h"

#include "core/floatarray.h"

void FillDailySummary(METPV_Data& record) {
    for (auto& series : record.values) {
        series[24] = FloatArrayMax(series.data(), 24);
        series[25] = FloatArrayMin(series.data(), 24);
        series[26] = FloatArraySum(series.data(), 24);
        series[27] = FloatArrayMean(series.data(), 24);
    }
}
