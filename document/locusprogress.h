#pragma once
// What the one-day locus computation shows of its progress: the progress
// window's caption and the label of each step. The program fills these from
// its progress window; either may be empty (batch runs, tests). Cancel reaches
// the computation through the abort flag of core/progress.h.

#include <functional>
#include <string>

namespace Shadow {
class TReflectionRecorder;
}

namespace Cad::Draw::Locus {

struct TLocusProgress {
    std::function<void(const std::string&)> ShowCaption;
    std::function<void(const std::string&)> ShowLabel;
};

} // namespace Cad::Draw::Locus
