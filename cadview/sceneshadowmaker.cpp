/*
 * Adapts the shadow calculation to the function type that the drawer calls for each drawing. Both
 * makers return a closure that calculates first and then wraps copies of the resulting lists in a
 * TServiceShadows. The closure shares ownership of its service or calculator, so that lives as
 * long as some copy of the maker does.
 */
#include "cadview/sceneshadowmaker.h"

#include "shading/sceneshadowservice.h"

namespace {

// The calculator's lists at the time of the drawing.
class TServiceShadows : public TSceneShadows {
public:
    // Lists and tables are copied, so a caller may reorder or extend them without touching the
    // service. The plates behind the pointers are not copied and must outlive this object's use.
    explicit TServiceShadows(const TSceneShadowService& service)
        : face_(service.GetLitPlates()), module_(service.GetPanelShadePlates()),
          sources_(service.GetRefTable()), lists_(service.GetRefListTable()) {}
    explicit TServiceShadows(const TShadowCalculator& calculator)
        : face_(calculator.GetLitPlates()), module_(calculator.GetPanelShadePlates()),
          sources_(calculator.GetRefTable()), lists_(calculator.GetRefListTable()) {}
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
                     const TColorSetting& colours,
                     const TViewShadowRequest& request) -> std::unique_ptr<TSceneShadows> {
        // Must run before the wrapper is built, which copies the lists as they are at that moment.
        // The service must not be null.
        service->CalculateView(model, objectPlates, colours, request);
        return std::make_unique<TServiceShadows>(*service);
    };
}

TSceneShadowMaker MakeViewShadowMaker() {
    // Created once, outside the closure, so copies of the returned maker all work on this one
    // calculator. A result from one copy is therefore affected when another copy calculates again.
    auto calculator = std::make_shared<TShadowCalculator>();
    return [calculator](const TCadManager& model, std::vector<Tplate*>& objectPlates,
                        const TColorSetting& colours,
                        const TViewShadowRequest& request) -> std::unique_ptr<TSceneShadows> {
        CalculateViewShadows(*calculator, model, objectPlates, colours, request);
        return std::make_unique<TServiceShadows>(*calculator);
    };
}
