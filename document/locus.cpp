/*
 * Compares one-day loci and moves them to and from a tagged binary record. The writer emits the
 * picture rectangle, the step data, a section per traced pixel and the legend times; the reader
 * gets each section through a callback and picks its fields by tag. Values carry no names in the
 * record, so both sides must keep the same field order.
 */
#include "document/locus.h"

#include "core/sections.h"

namespace Cad::Draw::Locus {

namespace {

enum : int32_t { kTagRect = 2, kTagSteps = 3, kTagPoint = 4, kTagTimes = 5 };
// The seven 32-bit fields of a TKiseki_p: a new field has to change this size, both field lists
// and the comparison together.
constexpr int32_t kPointBytes = 7 * 4;

} // namespace

bool operator==(const TKiseki_p& a, const TKiseki_p& b) {
    return a.x == b.x && a.y == b.y && a.linkUpRight == b.linkUpRight &&
           a.linkRight == b.linkRight && a.linkDownRight == b.linkDownRight &&
           a.linkDown == b.linkDown && a.step == b.step;
}

// The vectors compare element by element, so the same pixels in another order make two loci
// unequal.
bool operator==(const TKiseki_1day& a, const TKiseki_1day& b) {
    return a.rect.left == b.rect.left && a.rect.top == b.rect.top && a.rect.right == b.rect.right &&
           a.rect.bottom == b.rect.bottom && a.reserved == b.reserved &&
           a.stepCount == b.stepCount && a.points == b.points && a.times == b.times;
}

int32_t WriteLocusRecord(HBINFILE file, const TKiseki_1day& locus) {
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(kTagRect);
    BinWriteInt(file, locus.rect.left);
    BinWriteInt(file, locus.rect.top);
    BinWriteInt(file, locus.rect.right);
    BinWriteInt(file, locus.rect.bottom);
    record.Next(kTagSteps);
    BinWriteInt(file, locus.reserved);
    BinWriteInt(file, locus.stepCount);
    for (const TKiseki_p& p : locus.points) {
        record.Next(kTagPoint);
        for (int32_t v :
             {p.x, p.y, p.linkUpRight, p.linkRight, p.linkDownRight, p.linkDown, p.step}) {
            BinWriteInt(file, v);
        }
    }
    record.Next(kTagTimes);
    BinWriteInt(file, static_cast<int32_t>(locus.times.size()));
    for (int32_t t : locus.times) {
        BinWriteInt(file, t);
    }
    return record.End() - start;
}

bool ReadLocusRecord(HBINFILE file, TKiseki_1day& locus) {
    // One bad section clears this for good, though the callback still takes the sections after it.
    bool sound = true;
    const TReadResult result = ReadRecord(file, [&](HBINFILE f, int32_t tag, int32_t length) {
        switch (tag) {
        case kTagRect:
            if (length < 16) {
                sound = false;
                return;
            }
            locus.rect.left = BinReadInt(f);
            locus.rect.top = BinReadInt(f);
            locus.rect.right = BinReadInt(f);
            locus.rect.bottom = BinReadInt(f);
            return;
        case kTagSteps:
            if (length < 8) {
                sound = false;
                return;
            }
            locus.reserved = BinReadInt(f);
            locus.stepCount = BinReadInt(f);
            return;
        case kTagPoint: {
            if (length < kPointBytes) {
                sound = false;
                return;
            }
            TKiseki_p p;
            for (int32_t* v : {&p.x, &p.y, &p.linkUpRight, &p.linkRight, &p.linkDownRight,
                               &p.linkDown, &p.step}) {
                *v = BinReadInt(f);
            }
            // Appended, not assigned: a locus that already held points would keep them in front of
            // these.
            locus.points.push_back(p);
            return;
        }
        case kTagTimes: {
            // Under 4 bytes there is no room for the count, and -1 fails the next test. Dividing
            // the room rather than multiplying n avoids overflow on a huge stored count: length 12
            // allows (12 - 4) / 4 = 2 times.
            const int32_t n = length >= 4 ? BinReadInt(f) : -1;
            if (n < 0 || n > (length - 4) / 4) {
                sound = false;
                return;
            }
            locus.times.reserve(locus.times.size() + static_cast<std::size_t>(n));
            for (int32_t i = 0; i < n; ++i) {
                locus.times.push_back(BinReadInt(f));
            }
            return;
        }
        default:
            return;
        }
    });
    return sound && result != TReadResult::BadLength;
}

} // namespace Cad::Draw::Locus
