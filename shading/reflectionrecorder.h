#pragma once
// What the reflected-light calculation reports to a glare check: every patch
// that lands on an object under check. The recorder of a reflected-light locus
// run implements it; the calculation only asks and reports.

#include <string>

namespace Shadow {

class TReflectionRecorder {
public:
    virtual ~TReflectionRecorder() = default;
    // The recorder collects hits on objects of this kind id.
    virtual bool IsTargetKind(int kind) const = 0;
    // One patch of reflected light on the named object of the kind.
    virtual void AddHit(int kind, const std::string& name) = 0;
};

} // namespace Shadow
