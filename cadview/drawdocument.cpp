/*
 * Draws a model in one pass: scene plates, then their shadows, then the resource that joins both
 * and is drawn. DrawDocumentView prepares copies of the model, drawer and view setting and hands
 * them to DrawCadDocument.
 */
#include "cadview/drawdocument.h"

#include "cadview/caddrawer.h"
#include "cadview/cadresource.h"
#include "cadview/sceneshadows.h"
#include "document/cadmanager.h"
#include "document/kage.h"
#include "model/sun.h"

#include <memory>

void DrawCadDocument(TCadManager& model, const TCadDrawer& drawer, bool withSun,
                     const std::vector<Tbuttai*>* extra, const TDrawFlags& flags) {
    const TColorSetting* colours = drawer.GetColorSetting();
    if (!colours) {
        return;
    }
    std::vector<Tplate*> plates = model.MakeScenePlates(*colours, withSun, extra);
    // Stays null when the drawer has no shadow maker; the objects are then made with a null shadow
    // pointer.
    std::unique_ptr<TSceneShadows> shadows;
    if (drawer.GetSceneShadowMaker()) {
        shadows = drawer.GetSceneShadowMaker()(model, plates, *colours, {});
    }
    // No order: the drawer sorts the plates for its own view.
    const Cad::Draw::TButtaiResource objects =
        Cad::Draw::MakeButtaiResource(plates, shadows.get(), {});
    Cad::Draw::TCadResource resource = Cad::Draw::MakeCadResource(model, objects, *colours);
    Cad::Draw::DrawCadResource(resource, drawer, flags);
}

void TCadDrawer::DrawDocumentView(const Tkage& document, TCanvas& canvas, const TRect& rect) const {
    // Copies of the model and of this drawer: the document and the CAD view
    // keep their view windows, sun and plates.
    TCadManager model(document.GetCadManager());
    TCadDrawer drawer(*this);
    drawer.SetCanvas(&canvas);
    drawer.SetRect(rect);
    drawer.LoadView(model.GetAzimuth(), model.GetView());
    // A copy, so hiding the site coordinates leaves the document's setting alone. The drawer gets
    // its address, so it has to live until the drawing ends.
    TViewSetting setting = document.ViewSetting;
    setting.SetSiteCoordinatesVisible(false);
    drawer.SetViewSetting(&setting);
    drawer.FitViewToRect();
    // The sun is placed for the copied model's site and time before the plates are made from that
    // model.
    model.GetSun().CalcPosition(model.GetSetubi(), model.GetTime());
    drawer.SetSun(&model.GetSun());
    TDrawFlags flags;
    flags.print = true;
    DrawCadDocument(model, drawer, setting.SunVisible, nullptr, flags);
}
