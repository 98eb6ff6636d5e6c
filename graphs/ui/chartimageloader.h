#pragma once
// The Qt picture loader of chart items: files through QImage (JPEG through the
// program's JPEG reader), drawn with the painter of the Qt canvas surface.

#include "graphs/chartpicture.h"

class TQtChartImageLoader : public IChartImageLoader {
public:
    std::unique_ptr<IChartPicture> Load(const std::string& nativePath) override;
};

// Installs one process-wide Qt loader (the program calls it at start-up).
void InstallQtChartImageLoader();
