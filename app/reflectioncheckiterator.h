#pragma once
// Walks the days of a locus run: each day with a step above 0 becomes the
// document's model day and locus period in turn.

#include "shading/calctime.h"

#include <vector>

class Tkage;

class TReflectionCheckIterator {
public:
    TReflectionCheckIterator(Tkage& document, const std::vector<Shadow::TCalcTime>& list)
        : document_(document), list_(list) {}

    // False once the abort flag is set or no day is left; otherwise the next
    // day with a step above 0: the model time is set to its start and the
    // document's locus start, end and step are copied from it.
    bool Next();
    // The list entry of the current day; -1 before the first.
    int Index() const { return index_; }

private:
    Tkage& document_;
    const std::vector<Shadow::TCalcTime>& list_;
    int index_ = -1;
};
