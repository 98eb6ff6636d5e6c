#pragma once
// Pictures of chart items. The chart model is headless: pictures come through
// a loader interface that the program installs (the Qt loader of graphs/ui);
// without one no picture loads, and items draw their frames only.

#include "core/canvas.h"

#include <memory>
#include <string>

class IChartPicture {
public:
    virtual ~IChartPicture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // The whole picture stretched into the rectangle (canvas units).
    virtual void Draw(TCanvas& canvas, const TRect& dest) const = 0;
};

class IChartImageLoader {
public:
    virtual ~IChartImageLoader() = default;
    // The picture of a file given as a native path; null when it cannot be read.
    virtual std::unique_ptr<IChartPicture> Load(const std::string& nativePath) = 0;
};

// The installed loader (a loader that loads nothing while none is installed).
IChartImageLoader& ChartImageLoader();
// Not owned; null puts the empty loader back.
void SetChartImageLoader(IChartImageLoader* loader);

// The file a stored picture path names: its file name in the program folder,
// as a native path. The stored text itself is left as the user gave it.
std::string ResolveChartPicturePath(const std::string& storedPath);
