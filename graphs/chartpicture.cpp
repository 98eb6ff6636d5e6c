/*
 * Keeps one program-wide loader pointer, null at the start, and resolves it on each
 * ChartImageLoader call, so a newly set loader takes effect at the next call while references
 * fetched earlier still name the old one.
 */
#include "graphs/chartpicture.h"

#include "core/folders.h"
#include "platform/files.h"

namespace {

class TNoChartImageLoader : public IChartImageLoader {
public:
    std::unique_ptr<IChartPicture> Load(const std::string&) override { return nullptr; }
};

TNoChartImageLoader& NoChartImageLoader() {
    static TNoChartImageLoader loader;
    return loader;
}

IChartImageLoader*& InstalledChartImageLoader() {
    static IChartImageLoader* loader = nullptr;
    return loader;
}

} // namespace

IChartImageLoader& ChartImageLoader() {
    IChartImageLoader* loader = InstalledChartImageLoader();
    return loader ? *loader : NoChartImageLoader();
}

void SetChartImageLoader(IChartImageLoader* loader) {
    InstalledChartImageLoader() = loader;
}

std::string ResolveChartPicturePath(const std::string& storedPath) {
    // A copy, because MoveIntoAppDir rewrites the string it is given.
    std::string path = storedPath;
    MoveIntoAppDir(path);
    return Platform::Files::NativePath(path);
}
