// The I-V result file (.idt) in its tagged and packed layouts, whole and as
// its answer and curve-point records. The first input byte chooses the
// reader. A refused read must leave its object exactly as it was.

#include "fuzz/fuzztarget.h"

#include "iv/iv.h"

namespace FuzzIvresults {

std::string Stored(const TIV& iv) {
    return Fuzz::WrittenBytes([&](HBINFILE f) {
        iv.Write(f);
        iv.WriteAnswers(f);
    });
}
template <class T> std::string Stored(const T& record) {
    return Fuzz::WrittenBytes([&](HBINFILE f) { record.Write(f); });
}

template <class T, class TRead> void Checked(T& object, TRead read) {
    const std::string before = Stored(object);
    if (!read(object)) {
        VSM_FUZZ_CHECK(Stored(object) == before);
    }
}
bool Sound(TReadResult result) {
    return result != TReadResult::BadLength;
}

enum TKind { kAnswers, kAnswersOld, kResultFile, kResultFileOld, kAnswer, kPoint, kPointOld, kKindCount };

// Answers of two inverters with a picked module, the picks set to match, so
// that a refused read has something to keep and the old form's pick curves
// are rebuilt.
TIV Loaded() {
    TIV iv;
    iv.Syst.SetSize(1, 2, 2);
    iv.Syst.Inverters[0].StringCount = 2;
    for (int s = 0; s < 2; ++s) {
        for (int k = 0; k < 2; ++k) {
            iv.Syst.At(0, s, k).ArrayIndex = 0;
        }
    }
    iv.PickCount = 1;
    iv.PickString[0] = 1;
    iv.PickModule[0] = 1;
    iv.Answers.resize(2);
    iv.Answers[0].Pmax = 1500.0;
    iv.Answers[0].SeriesCount = 2;
    iv.Answers[0].StringCount = 2;
    iv.Answers[0].Curve.resize(2);
    iv.Answers[0].Curve[1].LoadResistance = 10.0;
    iv.Answers[0].Curve[1].Voltage = 200.0;
    iv.Answers[0].Curve[1].Picked.push_back({1, 1, 100.0, 2.0});
    return iv;
}

void Read(std::string_view data) {
    const unsigned char selector = Fuzz::Selector(data);
    Fuzz::TInputFile input(data);
    switch (selector % kKindCount) {
    case kAnswers: {
        TIV iv = Loaded();
        Checked(iv, [&](TIV& v) { return v.ReadAnswers(input.Open()); });
        break;
    }
    case kAnswersOld: {
        TIV iv = Loaded();
        Checked(iv, [&](TIV& v) {
            if (!v.ReadAnswersOld(input.Open())) {
                return false;
            }
            v.RebuildPickCurves(); // as an old document's load does
            return true;
        });
        break;
    }
    case kResultFile:
    case kResultFileOld: {
        TIV iv = Loaded();
        const int version = selector % kKindCount == kResultFile ? 10 : 4;
        Checked(iv, [&](TIV& v) { return v.LoadResultFile(input.Path(), version); });
        break;
    }
    case kAnswer: {
        TivAns answer = Loaded().Answers[0];
        Checked(answer, [&](TivAns& a) { return Sound(a.Read(input.Open())); });
        break;
    }
    case kPoint: {
        TivDataSeries point = Loaded().Answers[0].Curve[1];
        Checked(point, [&](TivDataSeries& p) { return Sound(p.Read(input.Open())); });
        break;
    }
    default: {
        TivDataSeries point = Loaded().Answers[0].Curve[1];
        Checked(point, [&](TivDataSeries& p) { return Sound(p.ReadOld(input.Open())); });
        break;
    }
    }
}

std::string Kind(TKind kind) {
    return std::string(1, static_cast<char>(kind));
}

// A packed answer: m points, counts and values; each point carries
// series x strings module pairs.
std::string PackedAnswer(int16_t points, int16_t series, int16_t strings) {
    return Fuzz::WrittenBytes([&](HBINFILE f) {
        BinWriteShort(f, points);
        BinWriteShort(f, series);
        BinWriteShort(f, strings);
        for (float v : {300.0f, 8.0f, 250.0f, 7.5f, 1875.0f}) {
            BinWriteFloat(f, v);
        }
        for (int p = 0; p < points; ++p) {
            BinWriteFloat(f, p);
            BinWriteFloat(f, 100.0 + p);
            for (int m = 0; m < series * strings; ++m) {
                BinWriteFloat(f, m);
                BinWriteFloat(f, 0.5 * m);
            }
        }
    });
}

void Seeds(const Fuzz::TSeedSink& seed) {
    const TIV iv = Loaded();
    const std::string answers = Fuzz::WrittenBytes([&](HBINFILE f) { iv.WriteAnswers(f); });
    seed("answers", Kind(kAnswers) + answers);
    seed("result-file", Kind(kResultFile) + answers);
    seed("answer", Kind(kAnswer) + Stored(iv.Answers[0]));
    seed("point", Kind(kPoint) + Stored(iv.Answers[0].Curve[1]));
    const std::string packed = Fuzz::WrittenBytes([](HBINFILE f) {
        BinWriteShort(f, -1);
        BinWriteShort(f, 2);
    }) + PackedAnswer(2, 2, 2) + PackedAnswer(1, 0, 0);
    seed("answers-old", Kind(kAnswersOld) + packed);
    seed("result-file-old", Kind(kResultFileOld) + PackedAnswer(3, 1, 2));
    // The older point: sections 2 and 3 only.
    const std::string oldPoint = Fuzz::WrittenBytes([](HBINFILE f) {
        BinWriteInt(f, TivDataSeries::kTagPoint);
        BinWriteInt(f, 16);
        BinWriteDouble(f, 12.0);
        BinWriteDouble(f, 240.0);
        BinWriteInt(f, TivDataSeries::kTagModules);
        BinWriteInt(f, 4);
        BinWriteInt(f, 0);
        BinWriteInt(f, 1);
        BinWriteInt(f, 0);
    });
    seed("point-old", Kind(kPointOld) + oldPoint);
}

} // namespace FuzzIvresults

VSM_FUZZ_TARGET(ivresults, FuzzIvresults::Read, FuzzIvresults::Seeds)
