#pragma once
// Statistics over arrays of 32-bit floats (the weather-file readers hold their
// hourly values so). An empty array gives 0.

#include <cstdint>

float FloatArrayMax(const float* values, uint32_t count);
float FloatArrayMin(const float* values, uint32_t count);
// Accumulated in a 32-bit float, rounded after every addition.
float FloatArraySum(const float* values, uint32_t count);
float FloatArrayMean(const float* values, uint32_t count);
