#pragma once
// What the dormer, chimney and structure dialogs share: a working copy of one
// plan item edited through twin fields (metres and plan modules P), the two
// radio buttons that choose which twin panel is editable, the preview box,
// and OK (the item replaced by the copy through one command on the plan's
// history), Cancel and Delete. Leaving a modified field applies it to the copy
// (clamped by roofplan/faceitemfields.h) and fills every field again.

#include "objectdialogs/fieldbinder.h"
#include "core/color.h"
#include "roofplan/faceitemfields.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class TCanvas;
class TDvkCanvas;
class TFieldEdit;
class TFusezu;
class TPlanItem;
class TPreviewBox;
class Tplate;
struct TRect;

class TFaceItemDialog : public QDialog {
public:
    QWidget* edt_m1_pnl = nullptr;
    QWidget* edt_p1_pnl = nullptr;
    QRadioButton* mdl_p_RB = nullptr;
    QRadioButton* mdl_m_RB = nullptr;
    QLabel* mdl_unit_lbl = nullptr;
    TPreviewBox* PB_Image = nullptr;
    QPushButton* OK_Button = nullptr;
    QPushButton* Cancel_Button = nullptr;
    QPushButton* Del_Button = nullptr;

    // Whether the dialog is to be shown: false when the item was not placed
    // (the result is then Cancel already).
    bool IsUsable() const { return usable_; }
    // Every field from the working copy, then the edits' colours.
    virtual void FillFields();
    // The dialog's caption, for the name of the undo step.
    std::string Caption() const;

protected:
    TFaceItemDialog(QWidget* owner, double planUnit, TFusezu* plan, const TPlanItem* edited);
    ~TFaceItemDialog() override;

    // One numbered field: caption, metre edit with its unit, and the P twin
    // when pName is given; rows go to the panels given.
    struct TRowNames {
        const char* Label;
        const char* Caption;
        const char* MetreEdit;
        const char* PlanEdit; // none for a metre-only field
    };
    struct TRowEdits {
        QLabel* Caption = nullptr;
        QLineEdit* Metres = nullptr;
        QLabel* MetreUnit = nullptr;
        QLineEdit* Modules = nullptr;
    };
    // Rows in a block: the captions, the metre panel and the P panel side by
    // side, one row per field, every row the height of an edit.
    QWidget* MakeTwinBlock(QWidget* parent, const char* metrePanel, const char* planPanel,
                           std::initializer_list<TRowNames> rows, std::vector<TRowEdits>& made,
                           QWidget** metres, QWidget** modules);
    // The preview box over the fields, its paint through PaintPreview.
    TPreviewBox* MakePreview(QWidget* parent);
    // The unit buttons, the unit label and the three buttons, in a column.
    QWidget* MakeSideColumn(QWidget* parent, bool startInMetres);

    // A metre field and its P twin reading and writing metres.
    void BindLength(QLineEdit* edit, std::function<double()> get,
                    std::function<void(double)> set, std::function<FaceItemFields::TRange()> range,
                    bool storeShown = true);
    void BindModules(QLineEdit* edit, std::function<double()> get,
                     std::function<void(double)> set,
                     std::function<FaceItemFields::TRange()> range);
    // A plain number ("#0.00") checked against range while typing.
    void BindNumber(QLineEdit* edit, std::function<double()> get,
                    std::function<void(double)> set, std::function<FaceItemFields::TRange()> range);
    // Edits of unit panels: the metre ones take the button-face colour while
    // the P panels are chosen, and the other way round.
    virtual void ApplyUnitMode();
    // The metre unit captions, "m" or empty, and the metre button's text.
    void SetUnitLabels(const std::vector<QLabel*>& units);
    void SetUnitLabel();
    void AlignEdits();

    // The copy as the command takes it.
    virtual const TPlanItem& WorkingItem() const = 0;
    virtual void PaintPreview(TDvkCanvas& canvas, int width, int height) = 0;

    // The box's scale and origin for a drawing of worldWidth x worldHeight
    // metres past the margins; paints the background and frame.
    double BeginPreview(TDvkCanvas& canvas, int width, int height, double worldWidth,
                        double worldHeight);
    // A dimension chain through the points along x at y (or along y at x)
    // with ticks and the numbers of its segments.
    static void ChainAlongX(TDvkCanvas& canvas, double y, std::initializer_list<double> xs,
                            std::initializer_list<int> numbers, double f);
    static void ChainAlongY(TDvkCanvas& canvas, double x, std::initializer_list<double> ys,
                            std::initializer_list<int> numbers, double f);
    // A plate in the face frame, filled, with a 3-pixel outline.
    static void DrawPlate(TDvkCanvas& canvas, const Tplate* plate, TColor fill, TColor outline);
    static constexpr TColor kShadow = 0xA0A0A0; // the button-shadow colour
    static constexpr TColor kSilver = 0xC0C0C0;
    static constexpr TColor kGray = 0x808080;
    static constexpr TColor kTeal = 0x808000;

    double planUnit_;
    TFusezu* plan_;
    const TPlanItem* edited_;
    bool usable_ = false;
    std::vector<TFieldEdit*> fields_;
    // The panels the radio buttons switch: true for a P panel.
    std::vector<std::pair<QWidget*, bool>> unitPanels_;
    double previewOrigin_ = -1.5;

private:
    void AfterExit();
    void Commit();
    void Delete();
    void Paint(TCanvas& canvas, const TRect& rect);
};

// Runs the dialog as the editor does: one group on the plan's history, closed
// as "[Edit]" and the caption on OK, cancelled otherwise. Returns the result.
int RunFaceItemDialog(TFaceItemDialog& dialog, TFusezu& plan);
