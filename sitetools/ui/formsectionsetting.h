#pragma once
// The section setting dialog: the PV installation sections of the project
// (name, position, direction, colour, name display and the plan with its
// module arrays) in the shared ground-area frame, always by plan. The plan's
// module arrays are the section's 3D PV arrays: they follow every move and
// turn of the section, come in line with the plan after the plan editor ran,
// and go to the document with each store. Every store is one undoable step
// at once; Cancel does not take back what was stored.

#include "core/colorsetting.h"
#include "core/rect.h"
#include "document/kage.h"
#include "document/viewinfo.h"
#include "model/panelconverter.h"
#include "model/section.h"
#include "sitetools/groundkind.h"
#include "sitetools/planchildren.h"
#include "sitetools/sectionaccess.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QPushButton;
class TCadDrawer;
class Tpv;

namespace Cad::SettingView {
class TFrameGroundKindSetting;
}

// Where and how the locate dialog shows a section being placed.
class TLocateScreen {
public:
    TLocateScreen(const TViewSetting& display, const TColorSetting& colors, const TRect& bounds)
        : display_(display), colors_(colors), bounds_(bounds) {}
    // The locate dialog's result (1 placed).
    int Show(const std::function<TCadManager*()>& getDocument, Tbuttai* target, QWidget* owner);

    // Tests place in its stead; given the target, the result.
    std::function<int(TCadManager& document, Tbuttai& target)> Place;

private:
    TViewSetting display_;
    TColorSetting colors_;
    TRect bounds_;
};

class TFormSectionSetting : public QDialog {
public:
    TFormSectionSetting(QWidget* owner, TLocateScreen* locate, const Tpv* modules,
                        Tkage* document);
    ~TFormSectionSetting() override;

    Cad::SettingView::TFrameGroundKindSetting* FrameSetting;
    QPushButton* ButtonLocate;

    // The section plan editor on the section: 1 after OK with the edited plan
    // in plan and, in indices, for each module array the plan held before, in
    // plan order, its position among the edited plan's arrays or -1 when it
    // was deleted. Without one the plan cannot be edited.
    std::function<int(const Cad::TSection& section, TFusezu& plan, std::vector<int>& indices)>
        PlanEditor;

    void SetColorSetting(const TColorSetting& colors);
    void SetViewInfo(const TViewInfo& view);
    void SetCurrentIndex(int index);
    // 2 without showing when there is no section and the user names none.
    int ShowModal();

    void ButtonLocateClick();

    // ---- the frame's events ----
    void Finish(int result);
    TFusezu EditPlan(const TFusezu& plan);
    void DrawImage(TCadDrawer& drawer);
    void Stored();
    void Selected();
    void InputTypeChanged();
    Cad::SettingView::TGroundKind CreateDefault();

    // The section as the frame shows it, on the stored one; the child arrays
    // follow the change of position and direction since the last build.
    Cad::TSection BuildSection();
    void ReloadChildren();
    void SyncChildrenWithPlan(const TFusezu& plan, const std::vector<int>& indices);
    void LocateSection();
    Cad::SettingView::Section::TPlanChildren& Children() { return children_; }

private:
    // The section at the frame's current index.
    const Cad::TSection* StoredSection() const;
    // Follow from the stored section's place from now on.
    void ResetFollow();
    // The converter's host becomes the built section.
    void SetConverterHost();
    int WiredModules() const;

    Tkage* document_;
    Cad::SettingView::Section::TSectionAccess access_;
    std::unique_ptr<Cad::SettingView::TEditableEvents<TFormSectionSetting>> events_;
    TLocateScreen* locate_;
    TColorSetting colors_;
    Cad::Fusezu::TPanelConverter converter_;
    Cad::TSection converterHost_;
    Cad::SettingView::Section::TPlanChildren children_;
    int wiredModules_ = 0;
    int result_ = 2;
    // The stored section the children last followed and where it stood.
    struct TFollow {
        const Cad::TSection* Section = nullptr;
        double X = 0.0;
        double Y = 0.0;
        double Direction = 0.0;
    } follow_;
};
