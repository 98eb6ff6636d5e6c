/*
 * Sets up the document for one listed day per Next call.
 */
#include "app/reflectioncheckiterator.h"

#include "core/programstate.h"
#include "document/kage.h"

bool TReflectionCheckIterator::Next() {
    if (ProgramState().Abort) {
        return false;
    }
    const int count = static_cast<int>(list_.size());
    // Days without a positive step are passed over, so Index() can jump.
    while (++index_ < count) {
        const Shadow::TCalcTime& day = list_[static_cast<std::size_t>(index_)];
        if (day.Interval > 0) {
            document_.SetTime(day.Start);
            document_.SimStart = day.Start;
            document_.SimEnd = day.End;
            document_.SimStep = day.Interval;
            return true;
        }
    }
    // Held at the count, so further calls return false without index_ growing.
    index_ = count;
    return false;
}
