/*
 * Turns the frame's area records into sites and back, and runs the modal dialog around that frame.
 * The frame reads and writes its list through TSitesForView, which forwards to the dialog's own
 * site access, while the plan editor, the preview and the closing come back as events. No edited
 * site is kept here: MakeSite builds one from the frame's current fields whenever the editor or
 * the preview needs it.
 */
#include "sitetools/ui/formsitesetting.h"

#include "cadview/caddrawer.h"
#include "cadview/drawflags.h"
#include "core/message.h"
#include "core/ui/editregulation.h"
#include "document/documentdialogs.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/stdcontrols.h"
#include "localisation/ui/uifont.h"
#include "sitetools/ui/framegroundkindsetting.h"

#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Cad::SettingView::Site {

Tsikiti MakeSite(const TGroundKind& kind, const Tsikiti& base) {
    Tsikiti site = Tsikiti::MakeUserCopy(base);
    site.SetName(kind.Name);
    site.SetNameVisible(kind.DisplayName);
    site.SetX(kind.X);
    site.SetY(kind.Y);
    site.SetAngle(kind.Direction);
    site.SetIsOwnColor(kind.IndividualColor);
    site.SetColor(kind.Color);
    site.SetIsPlanInput(kind.PlanInput);
    site.SetPlan(kind.Plan);
    // The copy brings the base's outline with it, so it is emptied first; otherwise each store
    // would append the record's points to the old ones.
    site.ClearPoints();
    for (const TPoint2& p : kind.Points) {
        site.AddPoint(p);
    }
    return site;
}

TGroundKind TSitesForView::GetItem(int index) {
    return TGroundKind(*sites_->Get(index));
}

void TSitesForView::AddItem(const TGroundKind& kind) {
    sites_->Add(MakeSite(kind, Tsikiti()));
}

void TSitesForView::DeleteItem(int index) {
    sites_->Delete(index);
}

void TSitesForView::SetItem(int index, const TGroundKind& kind) {
    // The stored site is the base here, so what the record has no field for is kept. AddItem
    // starts from a default site instead.
    sites_->Set(index, MakeSite(kind, *sites_->Get(index)));
}

int TSitesForView::GetCount() {
    return sites_->GetCount();
}

} // namespace Cad::SettingView::Site

using namespace Cad::SettingView;

TFormSiteSetting::TFormSiteSetting(QWidget* owner, TSiteAccess* sites)
    : QDialog(owner), sites_(*sites), access_(std::make_unique<Site::TSitesForView>(&sites_)),
      events_(std::make_unique<TEditableEvents<TFormSiteSetting>>(this)) {
    setObjectName(QStringLiteral("FormSiteSetting"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    FrameSetting = new TFrameGroundKindSetting(this);
    FrameSetting->setObjectName(QStringLiteral("FrameSetting"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FrameSetting);
    // The dialog takes its size from the frame, so it grows and shrinks when the frame changes its
    // fixed width for the mouse input panel.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    ApplyUiFont(this);
    Translation::Translate("TFormSiteSetting", this);

    FrameSetting->SetAccess(access_.get());
    events_->SetOnFinish(&TFormSiteSetting::Finish);
    events_->SetOnDrawImage(&TFormSiteSetting::DrawImage);
    events_->SetOnEditPlan(&TFormSiteSetting::EditPlan);
    events_->SetOnCreateDefault(&TFormSiteSetting::CreateDefault);
    FrameSetting->SetEvents(events_.get());
    FrameSetting->SetNameBase(Tsikiti::GetDefaultName());
    FrameSetting->SetPlanErrorMessage(
        Translation::TransString().GetVesmiraIni()->FormSiteSetting.NoSite);
}

TFormSiteSetting::~TFormSiteSetting() = default;

void TFormSiteSetting::SetColorSetting(const TColorSetting& colors) {
    FrameSetting->SetColorSetting(colors, colors.Site);
}

void TFormSiteSetting::SetViewInfo(const TViewInfo& view) {
    FrameSetting->SetViewInfo(view);
}

void TFormSiteSetting::SetCurrentIndex(int index) {
    FrameSetting->SetCurrentIndex(index);
}

int TFormSiteSetting::ShowModal() {
    if (sites_.GetCount() == 0 && !FrameSetting->AddNamed(TGroundKind(Tsikiti()))) {
        return 2;
    }
    FrameSetting->Load();
    SetEditRightAligned(FrameSetting->LabeledEditX);
    SetEditRightAligned(FrameSetting->LabeledEditY);
    // Reset for each run: the title bar's close button rejects the dialog without passing through
    // Finish, and an earlier result would be returned.
    result_ = 2;
    exec();
    return result_;
}

void TFormSiteSetting::Finish(int result) {
    result_ = result;
    done(result == 1 ? QDialog::Accepted : QDialog::Rejected);
}

TFusezu TFormSiteSetting::EditPlan(const TFusezu& plan) {
    if (!PlanEditor) {
        Message::TInfoDialog().Show(DialogUnavailableText());
        return plan;
    }
    // The editor sees the fields as they stand in the frame, not the stored site. It works on a
    // copy of the plan, so a result other than 1 gives back the plan unchanged.
    const Tsikiti site = Site::MakeSite(FrameSetting->GetCurrent(), Tsikiti());
    TFusezu edited(plan);
    return PlanEditor(site, edited) == 1 ? edited : plan;
}

void TFormSiteSetting::DrawImage(TCadDrawer& drawer) {
    const Tsikiti site = Site::MakeSite(FrameSetting->GetCurrent(), Tsikiti());
    const Tplate plate = site.GetPlate();
    // The extremes start reversed, so the first point sets all four. The window is measured with y
    // negated.
    double minX = std::numeric_limits<double>::max();
    double minY = minX;
    double maxX = -minX;
    double maxY = -minX;
    for (const TPoint3& p : plate.points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, -p.y);
        maxY = std::max(maxY, -p.y);
    }
    // Without points the extremes are still the limits of double, and no window can be made from
    // them.
    if (plate.points.empty()) {
        return;
    }
    // For points from (0, 0) to (10, 4), y runs from -4 to 0, the centre is (5, -2) and the side
    // is 1.5 * 10 = 15. The square window then spans x -2.5 to 12.5 and y -9.5 to 5.5.
    const double cx = (maxX + minX) / 2.0;
    const double cy = (maxY + minY) / 2.0;
    // A site shrunk to a point still gets a window to be drawn in.
    const double side = std::max(1.5 * std::max(maxX - minX, maxY - minY), 0.1);
    TViewInfo view = drawer.GetView();
    view.SetBounds(cx - side / 2.0, cy - side / 2.0, cx + side / 2.0, cy + side / 2.0);
    drawer.SetView(view);
    drawer.FitViewToRect();
    drawer.DrawSite(site, TDrawFlags{});
}

TGroundKind TFormSiteSetting::CreateDefault() {
    return TGroundKind(Tsikiti());
}
