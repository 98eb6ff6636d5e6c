#pragma once
// The frame that the polyhedron and tower dialogs share: the list of the
// kind's objects with add, rename, delete and copy, a preview from the CAD
// view's viewpoint, the show-name, reflected-light and own-colour boxes with
// the sunlit and shaded colour panels, placement and OK/Cancel. The dialog
// works on working copies (objectdialogs/entrylist.h) and passes each change
// to the document at once; the document runs it inside one command group, so
// OK leaves one undo step and Cancel undoes everything.
//
// Painting the preview stores nothing: the current object is stored where the
// preview is asked to be redrawn (a field left, "イメージ", a change of
// selection, an add or copy, a colour or choice changed) and always on OK.

#include "core/color.h"
#include "core/ui/colorpanel.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/previewbox.h"
#include "document/documentdialogs.h"
#include "objectdialogs/entrylist.h"
#include "objectdialogs/fieldbinder.h"

#include <QDialog>
#include <QFrame>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TCanvas;
class TColorSetting;
class TZuzi_Set_Name_frm;
class Tbuttai;
class Tkage;
class Tplate;
struct TRect;

namespace ObjectDialogs {
// A colour panel placed at its design pixels under its component name.
TColorPanel* MakeColorPanel(QWidget* parent, const char* name, int x, int y, int w, int h);
} // namespace ObjectDialogs

// The object names of the frame's controls, per dialog.
struct TFrameControlNames {
    const char* List;
    const char* Add;
    const char* Rename;
    const char* Delete;
    const char* Copy;
    const char* Preview;
    const char* Image;
    const char* Place;
    const char* ShowName;
    const char* Reflection;
    const char* OwnColor;
    const char* SunlitPanel;
    const char* ShadedPanel;
    const char* AutoShade;
};

class TObjectDialogFrame : public QDialog {
public:
    // The kind's display name is the base of new names and the name
    // dialog's caption.
    TObjectDialogFrame(QWidget* owner, const TColorSetting* colors, Tkage& document,
                       TObjectDialogKind kind, const TFrameControlNames& names);

    QComboBox* ObjectList;
    QPushButton* AddButton;
    QPushButton* RenameButton;
    QPushButton* DeleteButton;
    QPushButton* CopyButton;
    TPreviewBox* PreviewBox;
    QLabel* ViewpointNote;
    QPushButton* ImageButton;
    QPushButton* PlaceButton;
    QCheckBox* ShowNameBox;
    QCheckBox* ReflectionBox;
    QCheckBox* OwnColorBox;
    QLabel* SunlitLabel;
    QLabel* ShadedLabel;
    TColorPanel* SunlitPanel;
    TColorPanel* ShadedPanel;
    QPushButton* AutoShadeButton;
    QPushButton* Dflt_col_btn;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // The first object's name when the kind has none yet (asked by the opener).
    std::string FNewName;
    // Runs the name dialog: its edit's text after OK, empty after Cancel. Tests
    // answer in its place.
    std::function<std::string(TZuzi_Set_Name_frm& form)> RunNamePrompt;
    // The colour dialog.
    TColorChooser ChooseColor;

    int Index() const { return Entries().Index(); }
    int ObjectCount() const { return Entries().Count(); }

    // ---- the frame's operations ----
    void FormShow();
    void ShowCurrentObject();
    void StoreCurrentObject();
    // The kind's acceptance test; true without one.
    virtual bool ValidateCurrentObject(bool showMessages);
    std::string AskObjectName(const std::string& initialName);
    void AddNewObject();
    void CreateNewObject(const std::string& name);
    void CopyObject();
    void AddObjectCopy(const std::string& name);
    void RenameObject();
    void DeleteObject();
    // The object list's selection moved to index.
    void SelectionChange(int index);
    void DrawPreview(TCanvas& canvas, const TRect& rect);
    // Stores the current object and redraws the preview.
    void RefreshPreview();
    virtual void ShowColors();
    void OwnColorClick();
    void SunlitPanelClick();
    void ShadedPanelClick();
    // A click on a registered colour panel.
    void ColorPanelClick(TColorPanel* panel);
    void AutoShadeClick();
    void DefaultColorsClick();
    void ImageClick();
    // "配置": the locate dialog on the current object; on OK the controls and
    // the document take its new placement.
    void PlaceClick();
    void OKBtnClick();

protected:
    virtual ObjectDialogs::IEntryList& Entries() = 0;
    virtual const ObjectDialogs::IEntryList& Entries() const = 0;
    virtual Tbuttai* CurrentObject() = 0;
    virtual TColor* SunlitColorOf(Tbuttai& object) = 0;
    virtual TColor* ShadedColorOf(Tbuttai& object) = 0;
    // The kind's pair of the colour scheme.
    virtual void DefaultColors(TColor& sunlit, TColor& shaded) const = 0;
    // The kind's own fields from and to the current working copy.
    virtual void ShowKindFields() = 0;
    virtual void StoreKindChoices() = 0;
    virtual void ResetNewObject() = 0;
    // Shows "m" on the length unit labels in metres, nothing in feet.
    virtual void UpdateUnitLabels();
    // The numeric edits, right-aligned when shown.
    virtual std::vector<QWidget*> NumericEdits() const = 0;
    // With a validation, OK stores, remembers the index and closes only when
    // the entries pass.
    virtual bool HasValidation() const { return false; }

    void showEvent(QShowEvent* event) override;
    void RememberIndex();
    // Once the current object passes, asks for a name and adds a new object,
    // or a copy of the current one; false when nothing was added.
    bool AddObjectByName(bool copy);
    // On an enabled panel, the colour dialog preset to color: color and the
    // panel take the colour chosen. False on a disabled panel.
    bool ChoosePanelColor(TColorPanel* panel, TColor& color);
    // A colour panel of the current object: a click on it while enabled
    // chooses the colour colorOf gives, then runs repaint (none: only the
    // panel shows the change). Registering a panel again replaces its entry.
    void RegisterColorPanel(TColorPanel* panel, std::function<TColor*(Tbuttai& object)> colorOf,
                            std::function<void()> repaint);
    // A colour panel of the member of the kind T.
    template <class T>
    void RegisterColorPanel(TColorPanel* panel, TColor T::*member, std::function<void()> repaint) {
        RegisterColorPanel(
            panel, [member](Tbuttai& object) { return &(static_cast<T&>(object).*member); },
            std::move(repaint));
    }
    // The preview's background in its frame, then the current object's
    // plates made afresh; none without an object or a colour scheme, nor,
    // when validated, while the object fails its check.
    std::vector<Tplate> PreviewPlates(TCanvas& canvas, const TRect& rect, bool validated);
    // The check boxes and colours of the frame from the working copy.
    void ShowFrameFields();
    // A new object's frame boxes: all three cleared, its own colour off.
    void ClearFrameChecks(Tbuttai& object);
    // A label "m" kept among the length unit labels.
    QLabel* MakeLengthUnitLabel(QWidget* parent, const char* name, int x, int y, int w);
    // A caption, edit and "m" row whose unit label is kept as MakeLengthUnitLabel's.
    QLineEdit* MakeLengthRow(QWidget* parent, const DialogControls::TRowColumns& columns, int y,
                             const char* labelName, const char* labelText, const char* editName,
                             int maxLength, const char* unitName);

    Tkage& document_;
    const TColorSetting* colors_;
    TObjectDialogKind kind_;
    std::string kindName_;
    // Set while the controls are being filled: nothing is stored meanwhile.
    bool filling_ = false;
    std::vector<QLabel*> lengthUnitLabels_;

private:
    struct TColorPanelEntry {
        TColorPanel* Panel;
        std::function<TColor*(Tbuttai& object)> ColorOf;
        std::function<void()> Repaint;
    };

    void PlaceFrameControls(const TFrameControlNames& names);
    bool shown_ = false;
    std::vector<TColorPanelEntry> colorPanels_;
};

// The frame over the document's objects of one kind T (DocumentEntries),
// listed as working copies; T keeps its sunlit and shaded colours in ColorMain and
// ColorMainShade.
template <class T> class TObjectKindFrame : public TObjectDialogFrame {
public:
    T* Current() { return objects_.Current(); }
    const ObjectDialogs::TEntryList<T>& Objects() const { return objects_; }

    // The placement of a kind that stores X, Y, Z and Direction and sets its
    // base height and direction through SetBaseHeight and SetDirection.
    ObjectDialogs::TPlacementAccess StoredPlacement() {
        return {[this] { return Current()->X; },
                [this] { return Current()->Y; },
                [this] { return Current()->Z; },
                [this] { return Current()->Direction; },
                [this](double v) { Current()->X = v; },
                [this](double v) { Current()->Y = v; },
                [this](double v) { Current()->SetBaseHeight(v); },
                [this](double v) { Current()->SetDirection(v); }};
    }

protected:
    TObjectKindFrame(QWidget* owner, const TColorSetting* colors, Tkage& document,
                     TObjectDialogKind kind, const TFrameControlNames& names)
        : TObjectDialogFrame(owner, colors, document, kind, names), sink_(document),
          objects_(sink_, ObjectDialogs::DocumentEntries<T>(document)) {}

    ObjectDialogs::IEntryList& Entries() override { return objects_; }
    const ObjectDialogs::IEntryList& Entries() const override { return objects_; }
    Tbuttai* CurrentObject() override { return objects_.Current(); }
    TColor* SunlitColorOf(Tbuttai& object) override { return &static_cast<T&>(object).ColorMain; }
    TColor* ShadedColorOf(Tbuttai& object) override {
        return &static_cast<T&>(object).ColorMainShade;
    }

    ObjectDialogs::TDocumentEntrySink<T> sink_;
    ObjectDialogs::TEntryList<T> objects_;
};
