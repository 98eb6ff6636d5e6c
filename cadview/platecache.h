#pragma once
// The last scene plates of a CAD view, so that the view rebuilds them (every
// object projected anew) only after something marked them out of date or
// their plate generation passed. The cache has no keys: it holds exactly one
// result, and does not own the plates.

#include "cadview/cadresource.h"

#include <functional>
#include <utility>

namespace Cad::Draw {

// Where fresh plates come from: the view's scene-plate builder.
class TPlateSource {
public:
    explicit TPlateSource(std::function<TPlates()> builder) : builder_(std::move(builder)) {}
    virtual ~TPlateSource() = default;
    virtual TPlates GetPlates() const { return builder_ ? builder_() : TPlates{}; }

private:
    std::function<TPlates()> builder_;
};

class TPlateCache {
public:
    // Starts dirty; the source is not owned.
    explicit TPlateCache(const TPlateSource* source) : source_(source) {}
    // Asks the source only when dirty, then holds its result and is clean.
    TPlates GetPlates();
    void Invalidate() { dirty_ = true; }
    bool IsDirty() const { return dirty_; }
    // The plate generation of the plates held.
    uint64_t Generation() const { return plates_.generation; }

private:
    const TPlateSource* source_;
    TPlates plates_;
    bool dirty_ = true;
};

} // namespace Cad::Draw
