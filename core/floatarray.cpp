/*
 * Single-pass statistics over an array the caller owns, the mean built on the sum; with a count of
 * 0 no element is read.
 */
#include "core/floatarray.h"

float FloatArrayMax(const float* values, uint32_t count) {
    if (count == 0) {
        return 0.0f;
    }
    // Starting from an element instead of 0 keeps negative arrays right: -3, -1, -2 gives -1.
    float result = values[0];
    for (uint32_t i = 0; i < count; ++i) {
        if (values[i] > result) {
            result = values[i];
        }
    }
    return result;
}

float FloatArrayMin(const float* values, uint32_t count) {
    if (count == 0) {
        return 0.0f;
    }
    // Comparisons with NaN are false, so a leading NaN stays the result.
    float result = values[0];
    for (uint32_t i = 0; i < count; ++i) {
        if (values[i] < result) {
            result = values[i];
        }
    }
    return result;
}

float FloatArraySum(const float* values, uint32_t count) {
    float sum = 0.0f;
    for (uint32_t i = 0; i < count; ++i) {
        sum = sum + values[i];
    }
    return sum;
}

float FloatArrayMean(const float* values, uint32_t count) {
    if (count == 0) {
        return 0.0f;
    }
    return FloatArraySum(values, count) / static_cast<float>(count);
}
