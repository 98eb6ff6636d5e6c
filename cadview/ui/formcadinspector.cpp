/*
 * Wraps the inspector frame in a dock window, picks the row class for each property, fills the
 * drop-downs, and turns the selected document objects into the frame's adapters. The inspector
 * calls back twice per row: before creation the class is chosen from the property's kind and name,
 * and after creation the value-list handlers and the translated caption are attached. The module
 * drop-downs ask the host for its database each time a list is requested, so nothing is cached
 * here. Captions and enumeration names share one language profile, loaded in the constructor.
 */
#include "cadview/ui/formcadinspector.h"

#include "cadview/cadobjects.h"
#include "core/ui/frameinspector.h"
#include "document/kage.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"

#include <QEvent>

TFormCadInspector::TFormCadInspector(QWidget* owner) : QDockWidget(owner) {
    setObjectName(QStringLiteral("FormCadInspector"));
    setWindowTitle(QString::fromStdString(
        Translation::TransString().GetVesmiraIni()->FormCadInspector.FormCaption));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);

    FrameInspector = new TdkFrameInspector(this);
    FrameInspector->setObjectName(QStringLiteral("FrameInspector"));
    setWidget(FrameInspector);
    // The hooks are set in the constructor, so they are in place before BuildInspectList can
    // assign adapters to this window.
    FrameInspector->Inspector->BeforeItemCreate =
        [this](const Inspector::TPublishedProperty& data, TInspectorItemClass& itemClass) {
            FrameInspectorInspectorBeforeItemCreate(data, itemClass);
        };
    FrameInspector->Inspector->AfterItemCreate = [this](TInspectorItem* item) {
        FrameInspectorInspectorAfterItemCreate(item);
    };
    resize(240, 420);

    ReadLanguageFile(Translation::TransString().LanguageFileInEffect());
    ApplyUiFont(this);
    Translation::Translate("TFormCadInspector", this);
}

TFormCadInspector::~TFormCadInspector() = default;

void TFormCadInspector::FormShow() {
    setWindowTitle(QString::fromStdString(
        Translation::TransString().GetVesmiraIni()->FormCadInspector.FormCaption));
}

void TFormCadInspector::showEvent(QShowEvent* event) {
    FormShow();
    QDockWidget::showEvent(event);
}

bool TFormCadInspector::event(QEvent* event) {
    // The callback runs first, but the event still goes on to QDockWidget, which needs it for its
    // own handling.
    if (event->type() == QEvent::WindowActivate && OnActivate) {
        OnActivate();
    }
    return QDockWidget::event(event);
}

void TFormCadInspector::ShowInspector() {
    show();
    raise();
}

void TFormCadInspector::ReadLanguageFile(const std::string& path) {
    // Starts from an empty profile, so entries of a file read earlier cannot linger.
    languageFile_ = Platform::Ini::TProfile();
    languageFile_.Load(path);
}

std::string TFormCadInspector::Translate(const std::string& name) const {
    return languageFile_.Get("PropertyInspector", name).value_or(name);
}

void TFormCadInspector::FrameInspectorInspectorBeforeItemCreate(
    const Inspector::TPublishedProperty& data, TInspectorItemClass& itemClass) {
    // The frame makes its choice first; the assignments below override it, and the last one wins.
    // An enumeration named ModuleMaker would thus become a list row, while a bool keeps the
    // frame's class.
    FrameInspector->InspectorBeforeItemCreate(data, itemClass);
    if (data.Kind == Inspector::TPropertyKind::Enumeration && data.TypeName != "bool") {
        itemClass = InspectorItemClass<TdkInspectorEnumItem>();
    }
    if (data.Name == "ModuleMaker" || data.Name == "ModuleModelNumber") {
        itemClass = InspectorItemClass<TdkInspectorListItem>();
    }
}

void TFormCadInspector::FrameInspectorInspectorAfterItemCreate(TInspectorItem* item) {
    FrameInspector->InspectorAfterItemCreate(item);
    // The test is on the class really created, so a row of another class gets no handler even if
    // its name matches.
    if (auto* list = dynamic_cast<TdkInspectorListItem*>(item)) {
        if (item->Name() == "ModuleMaker") {
            list->OnGetValueList = [this](TdkInspectorListItem* i, std::vector<std::string>& l) {
                FillModuleMakers(i, l);
            };
        } else if (item->Name() == "ModuleModelNumber") {
            list->OnGetValueList = [this](TdkInspectorListItem* i, std::vector<std::string>& l) {
                FillModuleModelNumbers(i, l);
            };
        }
    }
    if (auto* enumeration = dynamic_cast<TdkInspectorEnumItem*>(item)) {
        enumeration->OnGetValueList = [this](TdkInspectorEnumItem* i, std::vector<std::string>& l) {
            TranslateEnumValues(i, l);
        };
    }
    if (QTreeWidgetItem* row = item->Row()) {
        // Only the visible text is translated. The item keeps its own name, which the comparisons
        // with "ModuleMaker" above depend on.
        row->setText(0, QString::fromStdString(Translate(item->Name())));
    }
}

Tpv TFormCadInspector::FetchModules() const {
    Tpv modules;
    if (GetModuleDatabase) {
        GetModuleDatabase(modules);
    }
    return modules;
}

void TFormCadInspector::FillModuleMakers(TdkInspectorListItem*, std::vector<std::string>& list) {
    const Tpv modules = FetchModules();
    list = modules.Makers;
}

void TFormCadInspector::FillModuleModelNumbers(TdkInspectorListItem*,
                                               std::vector<std::string>& list) {
    const Tpv modules = FetchModules();
    // The maker is the one now displayed in the inspector. With "A" shown, valid modules A/X and
    // B/Z and an invalid A/Y, the list holds only X.
    const TInspectorItem* makerRow = FrameInspector->Inspector->FindItem("ModuleMaker");
    const std::string maker = makerRow ? makerRow->GetDisplayValue() : std::string();
    list.clear();
    for (const Tpvmodule& module : modules.Modules) {
        if (module.Valid && module.Maker == maker) {
            list.push_back(module.Model);
        }
    }
}

void TFormCadInspector::TranslateEnumValues(TdkInspectorEnumItem*,
                                            std::vector<std::string>& list) {
    // Names are replaced in place, so order and count stay as handed in.
    for (std::string& name : list) {
        name = Translate(name);
    }
}

void BuildInspectList(TFormCadInspector& form, const Tkage& document) {
    std::vector<Inspector::TInspectable*> adapters;
    for (unsigned i = 0; i < document.GetObjectCount(); ++i) {
        const Tbuttai* object = document.GetObject(i);
        if (!object->Selected) {
            continue;
        }
        // The index is the position in the whole document, not among the selected: with objects 1
        // and 3 selected, the adapters carry 1 and 3. A null adapter is skipped.
        if (auto adapter = CadInspector::CreateCadObject(object, static_cast<int>(i))) {
            adapters.push_back(adapter.release());
        }
    }
    // Takes the released raw pointers, which this function does not delete. It is called for an
    // empty selection too.
    form.FrameInspector->InspectList->Assign(adapters);
}
