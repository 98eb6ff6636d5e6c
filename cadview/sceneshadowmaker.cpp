#include "cadview/sceneshadowmaker.h"

#include "shading/sceneshadowservice.h"

namespace {

// The service's lists at the time of the drawing.
class TServiceShadows : public TSceneShadows {
public:
    explicit TServiceShadows(const TSceneShadowService& service)
        : face_(service.GetLitPlates()), module_(service.GetPanelShadePlates()),
          sources_(service.GetRefTable()), lists_(service.GetRefListTable()) {}
    std::vector<Tplate*>& GetFaceShadowPlates() override { return face_; }
    std::vector<Tplate*>& GetModuleShadowPlates() override { return module_; }
    const TRefTable& GetReflectionSources() const override { return sources_; }
    const TRefListTable& GetReflectionLists() const override { return lists_; }

private:
    std::vector<Tplate*> face_;
    std::vector<Tplate*> module_;
    TRefTable sources_;
    TRefListTable lists_;
};

} // namespace

TSceneShadowMaker MakeSceneShadowMaker(std::shared_ptr<TSceneShadowService> service) {
    return [service](const TCadManager& model, std::vector<Tplate*>& objectPlates,
                     const TColorSetting& colours) -> std::unique_ptr<TSceneShadows> {
        service->CalculateView(model, objectPlates, colours);
        return std::make_unique<TServiceShadows>(*service);
    };
}
