#include "sitetools/skylinevalues.h"

#include "model/skyline.h"

namespace {

constexpr double kSkylineLimit = 10000.0;

} // namespace

TSkylineValues TSkylineValues::Of(const TSkyline& skyline) {
    TSkylineValues v;
    v.X = skyline.X;
    v.NorthY = -skyline.Y;
    v.Bottom = skyline.GetBaseHeight();
    v.NameVisible = skyline.NameVisible;
    v.OwnColor = skyline.IsOwnColor;
    v.Color = skyline.ColorMain;
    return v;
}

void TSkylineValues::ApplyTo(TSkyline& skyline) const {
    skyline.X = X;
    skyline.Y = -NorthY;
    skyline.SetBaseHeight(Bottom);
    skyline.NameVisible = NameVisible;
    skyline.IsOwnColor = OwnColor;
    skyline.ColorMain = Color;
}

ObjectDialogs::TPlacementFields SkylineFieldSpecs(double& x, double& northY, double& bottom) {
    ObjectDialogs::TPlacementAccess access;
    access.GetX = [&x] { return x; };
    access.SetX = [&x](double v) { x = v; };
    // The specs show the stored (southward) y negated.
    access.GetY = [&northY] { return -northY; };
    access.SetY = [&northY](double v) { northY = -v; };
    access.GetBase = [&bottom] { return bottom; };
    access.SetBase = [&bottom](double v) { bottom = v; };
    return ObjectDialogs::PlacementFieldSpecs(access, kSkylineLimit, false);
}
