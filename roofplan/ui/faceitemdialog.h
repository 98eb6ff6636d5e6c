#pragma once
// What the dormer, chimney, structure and no-install area dialogs share: a
// working copy of one plan item edited through twin fields (twinfielddialog.h),
// the preview box, and OK (the item replaced by the copy through one command
// on the plan's history), Cancel and Delete.

#include "roofplan/ui/twinfielddialog.h"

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

class TFaceItemDialog : public TTwinFieldDialog {
public:
    QWidget* edt_m1_pnl = nullptr;
    QWidget* edt_p1_pnl = nullptr;
    TPreviewBox* PB_Image = nullptr;
    QPushButton* OK_Button = nullptr;
    QPushButton* Cancel_Button = nullptr;
    QPushButton* Del_Button = nullptr;

    // Whether the dialog is to be shown: false when the item was not placed
    // (the result is then Cancel already).
    bool IsUsable() const { return usable_; }

    ~TFaceItemDialog() override;

protected:
    TFaceItemDialog(QWidget* owner, double planUnit, TFusezu* plan, const TPlanItem* edited);

    // The preview box over the fields, its paint through PaintPreview.
    TPreviewBox* MakePreview(QWidget* parent);
    // The unit buttons, the unit label and the three buttons, in a column.
    QWidget* MakeSideColumn(QWidget* parent, bool startInMetres);

    // The copy as the command takes it.
    virtual const TPlanItem& WorkingItem() const = 0;
    virtual void PaintPreview(TDvkCanvas& canvas, int width, int height) = 0;
    // OK, after the field being typed in was taken: whether the copy may
    // replace the item (false keeps the dialog open).
    virtual bool CanCommit() { return true; }
    // Every field again, then the preview.
    void FieldLeft() override;
    // OK: the item replaced by the copy; Delete: the item removed. The rack
    // array dialog does both for several arrays.
    virtual void CommitToPlan();
    virtual void DeleteFromPlan();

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

    TFusezu* plan_;
    const TPlanItem* edited_;
    bool usable_ = false;
    double previewOrigin_ = -1.5;

private:
    void Commit();
    void Delete();
    void Paint(TCanvas& canvas, const TRect& rect);
};

// Runs the dialog as the editor does: one group on the plan's history, closed
// as "[Edit]" and the caption on OK, cancelled otherwise. Returns the result.
int RunFaceItemDialog(TFaceItemDialog& dialog, TFusezu& plan);
