#pragma once
// What the dialogs of the items on a roof face share (dormer, chimney,
// structure, no-install area, module array): a working copy of one plan item
// edited through twin fields (twinfielddialog.h), its fields 1 to 6 (width and
// depth, the distances from the face's ends, the eaves and the ridge), the
// preview box of the face, and OK (the item replaced by the copy through one
// command on the plan's history), Cancel and Delete.

#include "roofplan/ui/twinfielddialog.h"

#include <functional>
#include <memory>
#include <vector>

class QBoxLayout;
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
class TYanemen;
class Tplate;
struct TRect;
namespace FaceItem {
struct TFaceClearances;
}

class TFaceItemDialog : public TTwinFieldDialog {
public:
    // Fields 1 to 6 in metres and in P.
    QLineEdit *edt_xw = nullptr, *edt_xw_p = nullptr, *edt_yw = nullptr, *edt_yw_p = nullptr;
    QLineEdit *edt_xl1 = nullptr, *edt_xl1_p = nullptr, *edt_xl2 = nullptr, *edt_xl2_p = nullptr;
    QLineEdit *edt_yl1 = nullptr, *edt_yl1_p = nullptr, *edt_yl2 = nullptr, *edt_yl2_p = nullptr;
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

    // The start of every such dialog: named for its translation; an item not
    // placed leaves it unusable with the result Cancel (false), else the form
    // takes the program's font and the face's turned plate is the preview's.
    bool Open(const char* formName, bool placed, const TYanemen& face);
    // The working copy of a dormer or chimney: the edited item on its face,
    // its slope cut and its footprint refreshed.
    template <class Item>
    static void TakeWorkingCopy(Item& copy, const Item& edited, const TYanemen& face) {
        copy.CopyFrom(edited);
        copy.FitToFace(face);
        FaceItemFields::Refresh(copy);
    }
    // The end of the start: every field filled, the size fixed to the form's.
    void FinishStart();

    // The rows of fields 3 to 6, and of fields 1 to 6 with the captions of
    // the width and depth given.
    static std::vector<TRowNames> ClearanceRows();
    static std::vector<TRowNames> BoxRows(const char* widthCaption, const char* depthCaption);
    // The edits of fields from `first` on taken from rows made in that order.
    void TakeBoxEdits(const std::vector<TRowEdits>& rows, FaceItemFields::TBoxField first);
    // What fields of the box read and write on the copy, and their ranges.
    struct TBoxBinding {
        std::function<double(FaceItemFields::TBoxField)> Value;
        std::function<void(FaceItemFields::TBoxField, double)> Apply;
        std::function<FaceItemFields::TRange(FaceItemFields::TBoxField)> Range;
    };
    // A dormer's or chimney's: FaceItemFields' box rules.
    template <class Item>
    static TBoxBinding BoxRulesOf(Item& item) {
        namespace FF = FaceItemFields;
        return {[&item](FF::TBoxField f) { return FF::BoxFieldValue(item, f); },
                [&item](FF::TBoxField f, double v) { FF::ApplyBoxField(item, f, v); },
                [&item](FF::TBoxField f) { return FF::BoxFieldRange(item, f); }};
    }
    // The metre field and P twin of each field given, bound in that order.
    void BindBoxFields(std::initializer_list<FaceItemFields::TBoxField> fields,
                       const TBoxBinding& binding, bool storeShown = true);
    // The metre unit labels of the edits (lbl_<edit>_unit).
    std::vector<QLabel*> UnitLabelsOf(std::initializer_list<QLineEdit*> edits) const;

    // The preview box over the fields, its paint through PaintPreview.
    TPreviewBox* MakePreview(QWidget* parent);
    // The form's layout: the preview box over a row, returned, that takes
    // the columns of fields and the side column.
    QBoxLayout* MakePreviewOverRow();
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
    // The plan half of a dormer's or chimney's preview: BeginPreview for the
    // face and a section beside it as high as sectionHeight, the face, the
    // footprint drawn by `footprint`, then the chains of fields 3, 1, 4 and
    // 5, 2, 6 over the face's width and depth. Returns the scale; nothing is
    // drawn past the background when it is 0.
    double PaintBoxPlan(TDvkCanvas& canvas, int width, int height,
                        const FaceItem::TFaceClearances& box, double faceWidth, double faceDepth,
                        double sectionHeight, const std::function<void()>& footprint);
    // The height mark of a section: a line at x from y0 to y1 with a tick at
    // each end.
    static void HeightMark(TDvkCanvas& canvas, double x, double y0, double y1);
    static constexpr TColor kShadow = 0xA0A0A0; // the button-shadow colour
    static constexpr TColor kSilver = 0xC0C0C0;
    static constexpr TColor kGray = 0x808080;
    static constexpr TColor kTeal = 0x808000;

    TFusezu* plan_;
    const TPlanItem* edited_;
    // The face in its turned frame, from Open.
    const Tplate* facePlate_ = nullptr;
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
