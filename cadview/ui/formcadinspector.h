#pragma once
// The property inspector of the 3D CAD view: a dockable tool window over the
// inspector frame, listing the rows that every selected object has and
// writing an edit to all of them. It knows nothing of object kinds: the host
// fills the frame's list with one adapter per selected object (BuildList) and
// applies the edited copies (CadInspector::ApplyChanges). Row captions and
// enumeration names come from the language file's "PropertyInspector"
// section, the property or identifier name when it has none.

#include "core/ui/inspectoritems.h"
#include "model/pvmodule.h"
#include "platform/ini.h"

#include <QDockWidget>

#include <functional>
#include <string>
#include <vector>

class TdkFrameInspector;
class Tkage;

class TFormCadInspector : public QDockWidget {
    Q_OBJECT
public:
    explicit TFormCadInspector(QWidget* owner);
    ~TFormCadInspector() override;

    TdkFrameInspector* FrameInspector;
    // Fills a copy of the module database; empty until the host sets it.
    TModuleDatabaseCallback GetModuleDatabase;
    // Bound by the host: the window became the active one.
    std::function<void()> OnActivate;

    void FormShow();
    // Shows the window and raises it, docked or floating as it was.
    void ShowInspector();
    // The caption of the language file, else the name itself.
    std::string Translate(const std::string& name) const;
    // The language file whose "PropertyInspector" section gives the captions
    // (the one in effect at construction); a missing file gives none.
    void ReadLanguageFile(const std::string& path);

    void FrameInspectorInspectorBeforeItemCreate(const Inspector::TPublishedProperty& data,
                                                 TInspectorItemClass& itemClass);
    void FrameInspectorInspectorAfterItemCreate(TInspectorItem* item);
    void FillModuleMakers(TdkInspectorListItem* item, std::vector<std::string>& list);
    void FillModuleModelNumbers(TdkInspectorListItem* item, std::vector<std::string>& list);
    void TranslateEnumValues(TdkInspectorEnumItem* item, std::vector<std::string>& list);

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    Tpv FetchModules() const;

    Platform::Ini::TProfile languageFile_;
};

// One adapter per selected object of the document, in object-index order.
void BuildInspectList(TFormCadInspector& form, const Tkage& document);
