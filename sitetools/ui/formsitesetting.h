#pragma once
// The site setting dialog: the project's sites created, renamed, copied,
// deleted and edited (name, position, direction, colour, name display and the
// outline by points, by mouse or by plan) in the shared ground-area frame.
// Every store goes to the document at once as one undoable step, through the
// site access; Cancel does not take back what was stored.

#include "core/colorsetting.h"
#include "document/viewinfo.h"
#include "model/site.h"
#include "sitetools/groundkind.h"
#include "sitetools/siteaccess.h"

#include <QDialog>

#include <functional>
#include <memory>

class TCadDrawer;

namespace Cad::SettingView {
class TFrameGroundKindSetting;
}

namespace Cad::SettingView::Site {

// A copy of the base as the user's site (the wizard's flag cleared) with
// every field of the record and the record's outline points.
Tsikiti MakeSite(const TGroundKind& kind, const Tsikiti& base);

// The document's sites as the frame's list of areas.
class TSitesForView : public IGroundKindAccess {
public:
    explicit TSitesForView(TSiteAccess* sites) : sites_(sites) {}
    TGroundKind GetItem(int index) override;
    void AddItem(const TGroundKind& kind) override;
    void DeleteItem(int index) override;
    void SetItem(int index, const TGroundKind& kind) override;
    int GetCount() override;

private:
    TSiteAccess* sites_;
};

} // namespace Cad::SettingView::Site

class TFormSiteSetting : public QDialog {
public:
    TFormSiteSetting(QWidget* owner, TSiteAccess* sites);
    ~TFormSiteSetting() override;

    Cad::SettingView::TFrameGroundKindSetting* FrameSetting;

    // The site plan editor on the site: 1 with the edited plan in plan after
    // OK, otherwise plan untouched. Without one the plan cannot be edited.
    std::function<int(const Tsikiti& site, TFusezu& plan)> PlanEditor;

    void SetColorSetting(const TColorSetting& colors);
    void SetViewInfo(const TViewInfo& view);
    void SetCurrentIndex(int index);
    // 2 without showing when there is no site and the user names none;
    // otherwise the dialog's result, 1 OK and 2 Cancel.
    int ShowModal();

    // ---- the frame's events ----
    void Finish(int result);
    TFusezu EditPlan(const TFusezu& plan);
    void DrawImage(TCadDrawer& drawer);
    Cad::SettingView::TGroundKind CreateDefault();

private:
    // A copy of the handle: it stays valid as long as the document does.
    TSiteAccess sites_;
    std::unique_ptr<Cad::SettingView::Site::TSitesForView> access_;
    std::unique_ptr<Cad::SettingView::TEditableEvents<TFormSiteSetting>> events_;
    int result_ = 2;
};
