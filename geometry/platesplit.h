#pragma once
// Helpers of the plate splitting.

// Sorts the crossing values ascending and applies the same exchanges to their
// edge indices; equal values keep their order.
void SortCrossings(double* values, int* edges, int n);
