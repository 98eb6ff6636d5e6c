/*
 * Lets the user edit a distant horizon as a list of azimuth and elevation points, drawn over a
 * chart of the sun's paths and hour curves. The list lives in edit_, chart_ converts between
 * degrees and pixels, and the grid, the readout and the chart are views filled from these two.
 * Buttons, paste, file import and mouse actions change the list first and refresh the views
 * afterwards. hovered_ and rightClicked_ are indexes into the list, with -1 for none, so bulk
 * changes must reset them. The caller's sun receives the result only after OK.
 */
#include "shading/ui/formfarshading.h"

#include "core/numformat.h"
#include "core/textutil.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/frameinputmouse.h"
#include "core/ui/qtcanvas.h"
#include "core/ui/spinedit.h"
#include "core/ui/stringgrid.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "model/setubi.h"
#include "model/sun.h"
#include "platform/locale.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFileDialog>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>

#include <algorithm>

#include <cmath>
#include <cstdlib>

namespace {

constexpr TColor kSummerColor = ColorRGB(255, 69, 0);
constexpr TColor kEquinoxColor = ColorRGB(255, 140, 0);
constexpr TColor kWinterColor = ColorRGB(65, 105, 225);
constexpr TColor kHourColor = ColorRGB(128, 128, 128);
constexpr TColor kBackground = ColorRGB(172, 255, 255);
constexpr TColor kHorizonColor = ColorRGB(255, 255, 0);
constexpr TColor kPointColor = ColorRGB(0, 0, 255);
constexpr TColor kHoveredColor = ColorRGB(255, 0, 0);
// The margins around the chart, used both for the first layout and in resizeEvent. Below the
// chart, LayoutLabels needs 40 pixels down to the legend, 56 more to the file panel and 32 for the
// panel, 128 in all, which fits in the 150 kept here.
constexpr int kChartLeft = 72;
constexpr int kChartTop = 12;
constexpr int kSideWidth = 250;
constexpr int kBelowChart = 150;

QString FarQ(const std::string& text) {
    return QString::fromStdString(text);
}

const Dovuvaz_VesmiraIni& FarTexts() {
    return *Translation::TransString().GetVesmiraIni();
}

// Confirmation with OK and Cancel.
class TOkCancelDialog : public Message::TMessageDialog {
public:
    Message::TMsgDlgType GetDialogType() const override { return Message::mtConfirmation; }
    Message::TMsgDlgButtons GetButtons() const override {
        return {Message::mbOK, Message::mbCancel};
    }
};

// The range is set before the value, and each caller's range contains 0, so the start value is not
// clipped. The parent owns the edit.
TdkSpinEdit* DegreeEdit(QWidget* parent, const char* name, double minimum, double maximum) {
    auto* edit = new TdkSpinEdit(parent);
    edit->setObjectName(name);
    edit->setRange(minimum, maximum);
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->SetValue(0.0);
    return edit;
}

// The box ends one pixel further right and down than the radius, so with radius 2 it runs from p -
// 2 to p + 3 and stays centred on p when the far edge is excluded. Pen and brush stay changed
// afterwards, and callers set their own again.
void Disc(TCanvas& canvas, const FarShading::TPixel& p, int radius, TColor color) {
    canvas.Pen.Color = color;
    canvas.Pen.Width = 1;
    canvas.Pen.Style = psSolid;
    canvas.Brush.Color = color;
    canvas.Brush.Style = bsSolid;
    canvas.Ellipse(p.x - radius, p.y - radius, p.x + radius + 1, p.y + radius + 1);
}

// Hands its painting to a callback. painter points to a local of paintEvent, so it is valid only
// while the callback runs and null at other times; the callback must not keep it.
class TLegendBox : public QWidget {
public:
    TLegendBox(QWidget* parent, std::function<void()> paint)
        : QWidget(parent), paint_(std::move(paint)) {}
    QPainter* painter = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        painter = &p;
        paint_();
        painter = nullptr;
    }

private:
    std::function<void()> paint_;
};

} // namespace

// Without a site, or at latitude 0 and above, the northern azimuth range applies. chart_ takes its
// range from edit_, so edit_ must stay declared before chart_ in the class. Sun and site are kept
// as pointers and have to outlive the form.
TFormFarShading::TFormFarShading(QWidget* owner, Tsun* sun, const Tsetubi* site, const Ttime& time,
                                 bool showFilePanel)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      sun_(sun), site_(site), time_(time), showFilePanel_(showFilePanel),
      edit_(site != nullptr && site->siteLatitude < 0.0),
      chart_(edit_.AzimuthMin(), edit_.AzimuthMax(), edit_.Southern()) {
    setObjectName("FormFarShading");
    setWindowTitle(QString::fromUtf8("遠景陰影"));
    setModal(true);
    const auto& t = FarTexts();

    dkFrameMousing = new TdkFrameInputMouse(this);
    dkFrameMousing->setObjectName("dkFrameMousing");
    dkFrameMousing->BufferedPaint = true;
    dkFrameMousing->PenWidth = 1;
    // Tracking delivers mouse moves with no button held, which hovering depends on. The event
    // filter adds what the frame's callbacks do not cover here: the pointer leaving and the size
    // changing.
    dkFrameMousing->setMouseTracking(true);
    dkFrameMousing->installEventFilter(this);
    dkFrameMousing->setGeometry(kChartLeft, kChartTop, 720, 360);

    // The scale's caption in the edition's words.
    const std::string elevationTexts[] = {"90", "60", "30", t.Common.Elevation + "\n[°]"};
    for (int i = 0; i < 4; ++i) {
        elevationLabels_[i] = new QLabel(QString::fromStdString(elevationTexts[i]), this);
        elevationLabels_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    elevationLabels_[3]->setWordWrap(true);
    for (auto& label : azimuthLabels_) {
        label = new QLabel(this);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }

    PBox_Legend = new TLegendBox(this, [this] { PaintLegend(); });
    PBox_Legend->setObjectName("PBox_Legend");

    Lbl_Number = DialogControls::MakeLabel(this, "Lbl_Number", FarQ("0"));
    Lbl_TotalNumber = DialogControls::MakeLabel(this, "Lbl_TotalNumber", FarQ("0"));
    Lbl_XPos = DialogControls::MakeLabel(this, "Lbl_XPos", FarQ("0.00"));
    Lbl_YPos = DialogControls::MakeLabel(this, "Lbl_YPos", FarQ("0.00"));
    for (QLabel* label : {Lbl_Number, Lbl_TotalNumber, Lbl_XPos, Lbl_YPos}) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    // The upper limit stops short of a full turn, as 360 is the same direction as 0, and 180 the
    // same as -180.
    JvSEdit_Azimuth = DegreeEdit(this, "JvSEdit_Azimuth", edit_.Southern() ? -180.0 : 0.0,
                                 edit_.Southern() ? 179.99 : 359.99);
    JvSEdit_Elevation = DegreeEdit(this, "JvSEdit_Elevation", 0.0, 90.0);
    Btn_Add = new QPushButton("Add", this);
    Btn_Add->setObjectName("Btn_Add");

    Grid = new TStringGrid(this);
    Grid->setObjectName("Grid");
    // Column 0 numbers the rows, column 1 holds the azimuth and column 2 the elevation. Row 0 is
    // the header, so grid row r shows the point with index r - 1. Cells cannot be typed into; the
    // values come from the list.
    Grid->SetColCount(3);
    Grid->SetFixedCols(1);
    Grid->SetFixedRows(1);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Grid->horizontalHeader()->setDefaultSectionSize(64);
    Grid->verticalHeader()->setDefaultSectionSize(20);
    Grid->OnGetCellAlignment = [this](int col, int row) -> Qt::Alignment {
        return Grid->IsFixedCell(col, row) ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter);
    };
    // With this policy Qt emits customContextMenuRequested, connected below, instead of handling
    // the menu itself.
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);

    // Both ends of the removal range take their limits from the azimuth edit, so they follow the
    // hemisphere with it.
    JvSpinEditBegin =
        DegreeEdit(this, "JvSpinEditBegin", JvSEdit_Azimuth->minimum(), JvSEdit_Azimuth->maximum());
    JvSpinEditEnd =
        DegreeEdit(this, "JvSpinEditEnd", JvSEdit_Azimuth->minimum(), JvSEdit_Azimuth->maximum());
    ButtonRemoveRange = new QPushButton(QString::fromUtf8("削除"), this);
    ButtonRemoveRange->setObjectName("ButtonRemoveRange");
    Btn_Reset = new QPushButton("Reset", this);
    Btn_Reset->setObjectName("Btn_Reset");
    Btn_OK = new QPushButton("OK", this);
    Btn_OK->setObjectName("Btn_OK");
    Btn_Cancel = new QPushButton("Cancel", this);
    Btn_Cancel->setObjectName("Btn_Cancel");

    PanelHorizonFile = new QFrame(this);
    PanelHorizonFile->setObjectName("PanelHorizonFile");
    PanelHorizonFile->setFrameShape(QFrame::StyledPanel);
    auto* fileCaption = new QLabel(QString::fromUtf8("[地平線ファイル]"), PanelHorizonFile);
    fileCaption->setObjectName("LabelHorizonFile");
    fileCaption->setGeometry(6, 6, 120, 20);
    JvFilenameEdit = new QLineEdit(PanelHorizonFile);
    JvFilenameEdit->setObjectName("JvFilenameEdit");
    JvFilenameEditButton = new QPushButton("...", PanelHorizonFile);
    // No button takes Enter: Enter in the file name imports, in the other
    // fields it only ends the typing (Qt would press the first button of
    // the focus chain, Add, and add the typed point or (0, 0)).
    for (QPushButton* b : {Btn_Add, ButtonRemoveRange, Btn_Reset, Btn_OK, Btn_Cancel,
                           JvFilenameEditButton}) {
        b->setAutoDefault(false);
    }
    JvFilenameEditButton->setObjectName("JvFilenameEditButton");

    PopupMenu_Grid = new QMenu(this);
    PopupMenu_Grid->setObjectName("PopupMenu_Grid");
    ActionDelete = PopupMenu_Grid->addAction(QString::fromUtf8("行の削除(&D)"));
    ActionDelete->setObjectName("ActionDelete");
    ActionPaste = PopupMenu_Grid->addAction(QString::fromUtf8("貼り付け(&P)"));
    ActionPaste->setObjectName("ActionPaste");
    PopupMenu_Mouse = new QMenu(this);
    PopupMenu_Mouse->setObjectName("PopupMenu_Mouse");
    ActionMouseDelete = PopupMenu_Mouse->addAction(QString::fromUtf8("頂点の削除(&D)"));
    ActionMouseDelete->setObjectName("ActionMouseDelete");

    auto* labelAzimuth = DialogControls::MakeLabel(this, "Lbl_Azimuth", FarQ(t.Common.Azimuth));
    auto* labelElevation =
        DialogControls::MakeLabel(this, "Lbl_Elevation", FarQ(t.Common.Elevation));
    auto* labelFrom = DialogControls::MakeLabel(this, "Lbl_From", FarQ("から"));
    auto* labelTo = DialogControls::MakeLabel(this, "Lbl_To", FarQ("まで"));
    auto* labelNumber = DialogControls::MakeLabel(this, "Lbl_NumberCaption", FarQ("No."));
    auto* labelTotal = DialogControls::MakeLabel(this, "Lbl_TotalCaption", FarQ("/"));
    auto* labelX = DialogControls::MakeLabel(this, "Lbl_XCaption", FarQ("Azimuth[°]"));
    auto* labelY = DialogControls::MakeLabel(this, "Lbl_YCaption", FarQ("Elevation[°]"));

    // The side column.
    const int side = kChartLeft + 720 + 20;
    labelAzimuth->setGeometry(side, 12, 100, 20);
    JvSEdit_Azimuth->setGeometry(side + 104, 12, 80, 22);
    labelElevation->setGeometry(side, 38, 100, 20);
    JvSEdit_Elevation->setGeometry(side + 104, 38, 80, 22);
    Btn_Add->setGeometry(side + 104, 64, 80, 25);
    Grid->setGeometry(side, 96, 226, 11 * 20 + 4);
    // The range edits stand under the azimuth edit in Japanese, under the
    // elevation edit otherwise.
    const bool japanese = Platform::ActiveLocale() == "JPN";
    const int rangeX = japanese ? side + 104 : side;
    JvSpinEditBegin->setGeometry(rangeX, 330, 70, 22);
    labelFrom->setGeometry(rangeX + 74, 332, 36, 20);
    JvSpinEditEnd->setGeometry(rangeX, 356, 70, 22);
    labelTo->setGeometry(rangeX + 74, 358, 36, 20);
    ButtonRemoveRange->setGeometry(side, 384, 80, 25);
    Btn_Reset->setGeometry(side + 146, 384, 80, 25);
    Btn_OK->setGeometry(side + 60, 470, 80, 25);
    Btn_Cancel->setGeometry(side + 146, 470, 80, 25);
    // resizeEvent moves the side column by the difference between its new place and sideX_. A
    // widget added to the column must be listed in sideWidgets_ as well, or it stays behind when
    // the window grows.
    sideX_ = side;
    sideWidgets_ = {labelAzimuth,
                    JvSEdit_Azimuth,
                    labelElevation,
                    JvSEdit_Elevation,
                    Btn_Add,
                    Grid,
                    JvSpinEditBegin,
                    labelFrom,
                    JvSpinEditEnd,
                    labelTo,
                    ButtonRemoveRange,
                    Btn_Reset,
                    Btn_OK,
                    Btn_Cancel};
    // LayoutLabels relies on this order: captions at even places, values at odd ones, and eight
    // entries to match its table of widths.
    readoutLabels_ = {labelNumber, Lbl_Number, labelTotal, Lbl_TotalNumber,
                      labelX,      Lbl_XPos,   labelY,     Lbl_YPos};

    ApplyUiFont(this);
    ApplyUiFont(Grid);
    Translation::Translate("TFormFarShading", this);

    fileFilter_ = t.Horizon.HorizonFile + "(*.csv)|*.csv|";
    dialogTitle_ = t.Horizon.Open;
    PanelHorizonFile->setVisible(showFilePanel_);

    // The curves are computed once here, and PaintChart reads them at each paint. Without a site
    // this step is skipped.
    if (site_ != nullptr) {
        chart_.ComputeSunCurves(*site_);
    }

    dkFrameMousing->OnPaint = [this](QObject*) { PaintChart(); };
    dkFrameMousing->OnMove = [this](QObject*, TShiftState, int x, int y, int, int) {
        ChartMove(x, y);
    };
    dkFrameMousing->OnLeftClick = [this](QObject*, TMouseButton, TShiftState, int x, int y) {
        ChartLeftClick(x, y);
    };
    dkFrameMousing->OnRightClick = [this](QObject*, TMouseButton, TShiftState, int x, int y) {
        ChartRightClick(x, y);
    };
    dkFrameMousing->OnLeftDragging = [this](QObject*, TShiftState, int x, int y, int, int) {
        ChartDragging(x, y);
    };
    dkFrameMousing->OnLeftDragEnd = [this](QObject*, TMouseButton, TShiftState, int x, int y) {
        ChartDragEnd(x, y);
    };

    connect(Btn_Add, &QPushButton::clicked, this, [this] { Btn_AddClick(); });
    connect(ButtonRemoveRange, &QPushButton::clicked, this, [this] { ButtonRemoveRangeClick(); });
    connect(Btn_Reset, &QPushButton::clicked, this, [this] { Btn_ResetClick(); });
    connect(Btn_OK, &QPushButton::clicked, this, [this] { Btn_OKClick(); });
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ActionDelete, &QAction::triggered, this, [this] { ActionDeleteExecute(); });
    connect(ActionPaste, &QAction::triggered, this, [this] { ActionPasteExecute(); });
    connect(ActionMouseDelete, &QAction::triggered, this, [this] { ActionMouseDeleteExecute(); });
    // A scroll area reports this position in the coordinates of its viewport, so the viewport has
    // to map it, not the grid.
    connect(Grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu_Grid->popup(Grid->viewport()->mapToGlobal(at)); });
    connect(Grid, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
        // Selecting a value cell of the last row opens one more row.
        if (col > 0 && row == Grid->RowCount() - 1) {
            // The new row stands for no point. The next UpdateRowCount sets the number of rows
            // from the list again.
            Grid->SetRowCount(Grid->RowCount() + 1);
            for (int r = 1; r < Grid->RowCount(); ++r) {
                Grid->SetCells(0, r, std::to_string(r));
            }
        }
    });
    // ImportFiles changes the list but refreshes neither grid nor chart, so its callers follow it
    // with AfterListChange.
    connect(JvFilenameEdit, &QLineEdit::returnPressed, this, [this] {
        ImportFiles(JvFilenameEdit->text().toStdString());
        AfterListChange();
    });
    // A cancelled dialog returns an empty list, which is passed on as not accepted.
    connect(JvFilenameEditButton, &QPushButton::clicked, this, [this] {
        QStringList chosen =
            QFileDialog::getOpenFileNames(this, FarQ(dialogTitle_), QString(),
                                          FarQ(FarTexts().Horizon.HorizonFile) + " (*.csv *.CSV)");
        std::vector<std::string> names;
        for (const QString& name : chosen) {
            names.push_back(name.toStdString());
        }
        JvFilenameEditAfterDialog(names, !names.empty());
    });

    // This gives 72 + 720 + 20 + 250 = 1062 by 12 + 360 + 150 = 522 pixels. As it is also the
    // minimum size, the window can grow but the chart does not get smaller than 720 by 360.
    resize(kChartLeft + 720 + 20 + kSideWidth, kChartTop + 360 + kBelowChart);
    setMinimumSize(size());
    UpdateRowCount();
    UpdateGrid();
}

TFormFarShading::~TFormFarShading() = default;

// The indexes referred to the old list and are dropped before the views are filled from the new
// one.
void TFormFarShading::SetHorizon(THorizon profile) {
    edit_.SetHorizon(profile);
    hovered_ = -1;
    rightClicked_ = -1;
    UpdateRowCount();
    UpdateGrid();
    Repaint();
}

// Must run before UpdateGrid, which fills only the rows that exist.
void TFormFarShading::UpdateRowCount() {
    Grid->SetRowCount(FarShading::GridRowCount(edit_.Count()));
    for (int r = 1; r < Grid->RowCount(); ++r) {
        Grid->SetCells(0, r, std::to_string(r));
    }
}

// All value cells are blanked first, so rows beyond the end of a shortened list do not keep old
// numbers. Points that find no row are left out of the grid, while the total still counts them.
void TFormFarShading::UpdateGrid() {
    for (int r = 1; r < Grid->RowCount(); ++r) {
        Grid->SetCells(1, r, "");
        Grid->SetCells(2, r, "");
    }
    const auto& t = FarTexts();
    Grid->SetCells(1, 0, t.Common.Azimuth);
    Grid->SetCells(2, 0, t.Common.Elevation);
    int row = 1;
    for (const auto& [azimuth, elevation] : edit_.Points()) {
        if (row >= Grid->RowCount()) {
            break;
        }
        Grid->SetCells(1, row, FarShading::FormatDegrees(azimuth));
        Grid->SetCells(2, row, FarShading::FormatDegrees(elevation));
        ++row;
    }
    Lbl_TotalNumber->setText(QString::number(edit_.Count()));
}

// update() only asks Qt for a paint event, so the drawing happens later and shows the state at
// that time. Callers may therefore go on changing the form after this call.
void TFormFarShading::Repaint() {
    dkFrameMousing->update();
    PBox_Legend->update();
}

// Brings the views in line after the number of points may have changed. It leaves hovered_ and
// rightClicked_ alone, so a caller whose change makes them meaningless sets them before calling.
void TFormFarShading::AfterListChange() {
    UpdateRowCount();
    UpdateGrid();
    Repaint();
}

// When the list refuses the point, the typed values stay in the edits for correction. After a
// successful add both go back to 0.
void TFormFarShading::Btn_AddClick() {
    const double azimuth = JvSEdit_Azimuth->Value();
    const double elevation = JvSEdit_Elevation->Value();
    if (!edit_.Add(azimuth, elevation)) {
        Message::TErrorDialog().Show(FarTexts().Message.SameAzimuth);
        return;
    }
    JvSEdit_Azimuth->SetValue(0.0);
    JvSEdit_Elevation->SetValue(0.0);
    AfterListChange();
}

void TFormFarShading::ActionDeleteExecute() {
    // Grid row 1 is point 0. When Delete refuses the index, nothing is redrawn.
    if (!edit_.Delete(Grid->Row() - 1)) {
        return;
    }
    // Later points move down by one index after a deletion: with row 3 selected, index 2 goes and
    // the former index 3 takes its place. The old hover index could then name another point, so it
    // is looked up again from where the pointer is now.
    const QPoint at = dkFrameMousing->mapFromGlobal(QCursor::pos());
    hovered_ = chart_.HitTest(edit_, at.x(), at.y());
    AfterListChange();
}

// Uses the index kept by ChartRightClick, not hovered_, because the pointer has travelled to the
// menu since the click.
void TFormFarShading::ActionMouseDeleteExecute() {
    if (!edit_.Delete(rightClicked_)) {
        return;
    }
    rightClicked_ = -1;
    const QPoint at = dkFrameMousing->mapFromGlobal(QCursor::pos());
    hovered_ = chart_.HitTest(edit_, at.x(), at.y());
    AfterListChange();
}

void TFormFarShading::ActionPasteExecute() {
    const QClipboard* clipboard = QApplication::clipboard();
    // A clipboard without text, for example one holding a picture, leaves the list as it is.
    if (clipboard == nullptr || clipboard->text().isEmpty()) {
        return;
    }
    PasteText(clipboard->text().toStdString());
}

// The indexes are dropped only when Paste reports success; the views are refreshed in both cases.
void TFormFarShading::PasteText(const std::string& text) {
    if (edit_.Paste(text)) {
        hovered_ = -1;
        rightClicked_ = -1;
    }
    AfterListChange();
}

// An empty list needs no question. After the user agrees, the list is cleared, the grid is
// refreshed, and then the selection returns to the first value cell.
void TFormFarShading::Btn_ResetClick() {
    if (edit_.Count() == 0) {
        return;
    }
    if (TOkCancelDialog().Show(FarTexts().Message.DeleteAllCoordinates) != Message::mrOk) {
        return;
    }
    edit_.Clear();
    hovered_ = -1;
    rightClicked_ = -1;
    AfterListChange();
    Grid->SetCol(1);
    Grid->SetRow(1);
}

void TFormFarShading::ButtonRemoveRangeClick() {
    // Numbers as the two texts show them; begin above end swaps the texts.
    double begin = FloatOfText(JvSpinEditBegin->Text());
    double end = FloatOfText(JvSpinEditEnd->Text());
    // Begin 350 and end 10 become 10 and 350, so a range across north on the northern chart is not
    // read as the short way round. From here on begin is not above end.
    if (begin > end) {
        const std::string text = JvSpinEditBegin->Text();
        JvSpinEditBegin->SetText(JvSpinEditEnd->Text());
        JvSpinEditEnd->SetText(text);
        std::swap(begin, end);
    }
    // The user is asked only when at least one point lies in the range.
    if (edit_.CountInRange(begin, end) == 0) {
        return;
    }
    if (Message::TConfirmDialog().Show(UnescapeNewlines(FarTexts().FormFarShading.RemoveRange)) ==
        Message::mrYes) {
        edit_.RemoveInRange(begin, end);
    } else {
        edit_.RebuildPoints();
    }
    // Both answers have acted on the list, so no earlier index is carried over.
    hovered_ = -1;
    rightClicked_ = -1;
    Repaint();
    UpdateRowCount();
    UpdateGrid();
}

// The points go into the profile before the dialog closes, because EditSunHorizon reads the result
// through Horizon() as soon as exec returns.
void TFormFarShading::Btn_OKClick() {
    edit_.StorePoints();
    accept();
}

// A missing file ends the import before the indexes are reset or a message appears. Otherwise the
// names that could not be read are shown in one message, one per line, and unreadable_ is emptied
// so that the next import does not report them again.
void TFormFarShading::ImportFiles(const std::string& text) {
    std::vector<std::string> unreadable;
    if (edit_.ImportFiles(text, unreadable) == FarShading::TFarShadingEdit::TImport::kMissingFile) {
        return;
    }
    hovered_ = -1;
    rightClicked_ = -1;
    for (const std::string& name : unreadable) {
        unreadable_.Add(name);
    }
    if (!unreadable_.Empty()) {
        Message::TErrorDialog dialog;
        std::string message = UnescapeNewlines(FarTexts().FormFarShading.LoadError);
        for (const std::string& name : unreadable) {
            message += "\n" + name;
        }
        dialog.Show(message);
        unreadable_.Clear();
    }
}

// Builds the same text a user could type into the field and imports it by the same path. One name
// is used as it is, even with blanks in it; a.csv and b.csv become "a.csv" "b.csv".
void TFormFarShading::JvFilenameEditAfterDialog(const std::vector<std::string>& names,
                                                bool accepted) {
    if (!accepted || names.empty()) {
        return;
    }
    // Several names: each in double quotes, separated by one blank.
    std::string text;
    if (names.size() == 1) {
        text = names.front();
    } else {
        for (const std::string& name : names) {
            text.append(text.empty() ? "\"" : " \"").append(name).append("\"");
        }
    }
    JvFilenameEdit->setText(FarQ(text));
    ImportFiles(text);
    AfterListChange();
}

// Shows the hovered point if there is one, otherwise the position under the pointer, and blanks if
// that lies outside the chart. An index past the end of the list counts as no point.
void TFormFarShading::UpdateReadout(int x, int y) {
    if (hovered_ < 0 || static_cast<std::size_t>(hovered_) >= edit_.Count()) {
        Lbl_Number->clear();
        if (!chart_.Inside(x, y)) {
            Lbl_XPos->clear();
            Lbl_YPos->clear();
            return;
        }
        const TPoint2 world = chart_.ToWorld(x, y);
        Lbl_XPos->setText(FarQ(FarShading::FormatDegrees(world.x)));
        Lbl_YPos->setText(FarQ(FarShading::FormatDegrees(world.y)));
        return;
    }
    // The values are read from the list, not taken from the mouse position, so during a drag the
    // readout shows what the list really holds.
    const auto [azimuth, elevation] = edit_.Point(hovered_);
    Lbl_Number->setText(QString::number(hovered_ + 1));
    // Writes the one grid row of this point. That keeps the grid current during a drag without
    // refilling it at each mouse move.
    if (hovered_ + 1 < Grid->RowCount()) {
        Grid->SetCells(1, hovered_ + 1, FarShading::FormatDegrees(azimuth));
        Grid->SetCells(2, hovered_ + 1, FarShading::FormatDegrees(elevation));
    }
    Lbl_XPos->setText(FarQ(FarShading::FormatDegrees(azimuth)));
    Lbl_YPos->setText(FarQ(FarShading::FormatDegrees(elevation)));
}

// hovered_ is set first because the cursor, the readout and the painting depend on it. It also
// decides which point a following drag moves.
void TFormFarShading::ChartMove(int x, int y) {
    hovered_ = chart_.HitTest(edit_, x, y);
    dkFrameMousing->setCursor(hovered_ >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    UpdateReadout(x, y);
    Repaint();
}

void TFormFarShading::ChartLeftClick(int x, int y) {
    if (chart_.AddAt(edit_, x, y)) {
        AfterListChange();
    }
}

// The index is stored even when no menu opens. The menu needs a hit and a visible form.
void TFormFarShading::ChartRightClick(int x, int y) {
    rightClicked_ = chart_.HitTest(edit_, x, y);
    hovered_ = rightClicked_;
    Repaint();
    if (rightClicked_ >= 0 && isVisible()) {
        PopupMenu_Mouse->popup(dkFrameMousing->mapToGlobal(QPoint(x, y)));
    }
}

// The point under the pointer is not searched again here: the drag keeps the index from before, so
// a quick movement cannot lose the point or pick up a neighbour.
void TFormFarShading::ChartDragging(int x, int y) {
    if (edit_.Count() == 0 || hovered_ < 0) {
        return;
    }
    chart_.MoveTo(edit_, hovered_, x, y);
    UpdateReadout(x, y);
    Repaint();
}

// The dragged point need not lie under the pointer when the button is released, so the hover is
// determined afresh.
void TFormFarShading::ChartDragEnd(int x, int y) {
    hovered_ = chart_.HitTest(edit_, x, y);
    UpdateReadout(x, y);
    Repaint();
}

// With the pointer outside the chart and no point hit, UpdateReadout clears the number and both
// coordinates.
void TFormFarShading::ChartLeave(int x, int y) {
    hovered_ = chart_.HitTest(edit_, x, y);
    UpdateReadout(x, y);
    Repaint();
}

// Watches the chart's events without consuming them: each one goes on to QDialog.
bool TFormFarShading::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dkFrameMousing) {
        if (event->type() == QEvent::Leave) {
            // A leave event carries no position, so the cursor is asked for it.
            const QPoint at = dkFrameMousing->mapFromGlobal(QCursor::pos());
            ChartLeave(at.x(), at.y());
        } else if (event->type() == QEvent::Resize) {
            chart_.SetSize(dkFrameMousing->width(), dkFrameMousing->height());
            LayoutLabels();
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Draws from back to front: horizon area, hour curves, sun paths, grid, points, frame. The chart
// takes the widget's current size first, so that the pixels computed here match the surface being
// painted.
void TFormFarShading::PaintChart() {
    TCanvas& canvas = *dkFrameMousing->GetDrawCanvas();
    const int w = dkFrameMousing->width();
    const int h = dkFrameMousing->height();
    chart_.SetSize(w, h);
    dkFrameMousing->FillBackground(kBackground);

    if (edit_.Count() > 0) {
        // The profile is brought up to date from the list before its elevations at the chart's
        // edges are read; otherwise the area would lag behind a point being dragged.
        edit_.StorePoints();
        const THorizon& profile = edit_.Profile();
        std::vector<TPoint> area;
        area.reserve(edit_.Count() + 4);
        // The outline starts in the bottom left corner, rises to the profile's elevation at the
        // left edge, follows the points and comes down at the right edge. The four extra corners
        // account for the reserve of Count() + 4.
        area.push_back({0, h});
        area.push_back({0, chart_.ToPixel(0, profile.GetElevation(edit_.AzimuthMin())).y});
        for (const auto& [azimuth, elevation] : edit_.Points()) {
            const FarShading::TPixel p = chart_.ToPixel(azimuth, elevation);
            area.push_back({p.x, p.y});
        }
        area.push_back({w, chart_.ToPixel(0, profile.GetElevation(edit_.AzimuthMax())).y});
        area.push_back({w, h});
        canvas.Pen.Color = kPointColor;
        canvas.Pen.Width = 1;
        canvas.Pen.Style = psSolid;
        canvas.Brush.Color = kHorizonColor;
        canvas.Brush.Style = bsSolid;
        // The second argument is the index of the last corner: three points give seven corners,
        // and 6 is passed.
        canvas.Polygon(area.data(), static_cast<int>(area.size()) - 1);
    }

    // Draws one piece of a curve unless its ends are more than a third of the width apart. On a
    // northern chart 720 pixels wide, azimuths 359 and 1 lie at about 718 and 2; the gap of 716
    // exceeds 240, so no line is drawn across the chart.
    auto segment = [&](const TPoint2& a, const TPoint2& b, bool always) {
        const FarShading::TPixel pa = chart_.ToPixel(a.x, a.y);
        const FarShading::TPixel pb = chart_.ToPixel(b.x, b.y);
        // A curve that leaves one edge and enters at the other.
        if (!always && std::abs(pa.x - pb.x) > w / 3.0) {
            return;
        }
        canvas.MoveTo(pa.x, pa.y);
        canvas.LineTo(pb.x, pb.y);
    };
    canvas.Pen.Color = kHourColor;
    canvas.Pen.Width = 1;
    canvas.Pen.Style = psSolid;
    for (const auto& curve : chart_.HourCurves()) {
        for (std::size_t i = 1; i < curve.size(); ++i) {
            segment(curve[i - 1], curve[i], false);
        }
        // The curve is closed from its last point to its first, and this piece skips the width
        // test. An empty curve has neither end, hence the check.
        if (!curve.empty()) {
            segment(curve.back(), curve.front(), true);
        }
    }

    // Colour, width and label flag share an index with SunPaths(): summer, equinox, winter.
    // PaintLegend repeats the same colours and widths and has to be changed along with them.
    const TColor colours[3] = {kSummerColor, kEquinoxColor, kWinterColor};
    const int widths[3] = {2, 1, 2};
    const bool labels[3] = {true, false, true};
    const std::string unit = FarTexts().Horizon.HourUnit;
    for (int c = 0; c < 3; ++c) {
        const auto& path = chart_.SunPaths()[c];
        canvas.Pen.Color = colours[c];
        canvas.Pen.Width = widths[c];
        canvas.Pen.Style = psSolid;
        for (std::size_t i = 1; i < path.size(); ++i) {
            segment(path[i - 1], path[i], false);
        }
        // Twenty steps along a path make one hour, so index 240 gets a disc and, on the two
        // solstice paths, the number 12.
        for (std::size_t i = 0; i < path.size(); i += 20) {
            const FarShading::TPixel p = chart_.ToPixel(path[i].x, path[i].y);
            Disc(canvas, p, 2, colours[c]);
            if (labels[c]) {
                const std::string text = std::to_string(i / 20) + unit;
                canvas.Font.Color = clBlack;
                canvas.Font.SetSize(9);
                // Disc has just left a solid brush, which would put a filled box behind the text.
                canvas.Brush.Style = bsClear;
                const TSize extent = canvas.TextExtent(text);
                // The text stands above its disc and a little to the left: an extent of 30 by 15
                // moves it 10 pixels left and 18 up.
                canvas.TextOut(p.x - extent.cx / 3, static_cast<int>(p.y - 1.2 * extent.cy), text);
            }
        }
        // Disc changed the pen to width 1, so the path's own pen is set again.
        canvas.Pen.Color = colours[c];
        canvas.Pen.Width = widths[c];
    }

    dkFrameMousing->DrawGrid(18, 9);

    // index runs along with the points to find the hovered one; a hovered_ of -1 matches none. The
    // discs come after the grid so that its lines do not cross them.
    int index = 0;
    for (const auto& [azimuth, elevation] : edit_.Points()) {
        Disc(canvas, chart_.ToPixel(azimuth, elevation), 3,
             index == hovered_ ? kHoveredColor : kPointColor);
        ++index;
    }

    canvas.Pen.Color = kPointColor;
    canvas.Pen.Width = 1;
    canvas.Pen.Style = psSolid;
    // The frame needs an empty brush, since the solid one left by Disc would fill the whole chart.
    canvas.Brush.Style = bsClear;
    canvas.Rectangle(0, 0, w, h);
}

// Works only when called from the legend's paint event, as there is no painter at other times. The
// cast holds because the constructor creates PBox_Legend as a TLegendBox.
void TFormFarShading::PaintLegend() {
    QPainter* painter = static_cast<TLegendBox*>(PBox_Legend)->painter;
    if (painter == nullptr) {
        return;
    }
    TQtCanvasBackend backend(painter);
    TCanvas canvas(&backend);
    canvas.Font.SetSize(10);
    canvas.Brush.Style = bsClear;
    const auto& t = FarTexts().Horizon;
    // text refers to the edition's string without copying it. top is the upper edge of the words
    // and line the height of the sample stroke, 6 pixels lower, with rows 15 pixels apart.
    struct Row {
        const std::string& text;
        TColor colour;
        int top;
        int line;
        int width;
    };
    const Row rows[] = {{t.SummerSolstice, kSummerColor, 0, 6, 2},
                        {t.Equinox, kEquinoxColor, 15, 21, 1},
                        {t.WinterSolstice, kWinterColor, 30, 36, 2}};
    for (const Row& row : rows) {
        canvas.Font.Color = row.colour;
        canvas.TextOut(120, row.top, row.text);
        canvas.Pen.Color = row.colour;
        canvas.Pen.Width = row.width;
        canvas.Pen.Style = psSolid;
        canvas.MoveTo(40, row.line);
        canvas.LineTo(110, row.line);
    }
}

// The five captions mark quarters of the chart's width, 90 degrees apart. The northern chart has
// south in the middle, the southern one runs from -180 to 180 with north in the middle.
void TFormFarShading::LabelAxis() {
    static const char* northern[5][2] = {
        {"0", "N"}, {"90", "E"}, {"180", "S"}, {"270", "W"}, {"360", "N"}};
    static const char* southern[5][2] = {
        {"-180", "S"}, {"-90", "W"}, {"0", "N"}, {"90", "E"}, {"180", "S"}};
    const auto& texts = edit_.Southern() ? southern : northern;
    for (int i = 0; i < 5; ++i) {
        azimuthLabels_[i]->setText(QString("%1\n%2").arg(texts[i][0], texts[i][1]));
    }
}

// Places everything around the chart from the chart's present geometry, so the chart must have its
// new size before this is called.
void TFormFarShading::LayoutLabels() {
    const QRect chart = dkFrameMousing->geometry();
    const int labelWidth = 48;
    // The captions are 16 pixels high and start 8 above their level, which centres them on it. For
    // a chart at 12 with height 360, the levels 90, 60 and 30 lie at 12, 132 and 252.
    elevationLabels_[0]->setGeometry(chart.left() - labelWidth - 4, chart.top() - 8, labelWidth,
                                     16);
    elevationLabels_[1]->setGeometry(chart.left() - labelWidth - 4,
                                     chart.top() + chart.height() / 3 - 8, labelWidth, 16);
    elevationLabels_[2]->setGeometry(chart.left() - labelWidth - 4,
                                     chart.top() + 2 * chart.height() / 3 - 8, labelWidth, 16);
    elevationLabels_[3]->setGeometry(0, chart.top() + chart.height() / 2 - 20, chart.left() - 4,
                                     40);
    for (int i = 0; i < 5; ++i) {
        // Multiplying before dividing keeps rounding errors from adding up. At width 720 the
        // captions centre on 72, 252, 432, 612 and 792.
        const int x = chart.left() + i * chart.width() / 4;
        azimuthLabels_[i]->setGeometry(x - 24, chart.bottom() + 2, 48, 32);
    }
    // The azimuth captions take the first 34 pixels below the chart with their two lines, so the
    // legend and the readout start at 40.
    const int below = chart.bottom() + 40;
    PBox_Legend->setGeometry(chart.left(), below, 260, 48);
    const int readoutX = chart.left() + 280;
    const int widths[8] = {30, 40, 10, 40, 70, 50, 70, 50};
    int x = readoutX;
    for (std::size_t i = 0; i < readoutLabels_.size(); ++i) {
        // The captions (even places) as wide as the edition's texts.
        const int width = i % 2 == 0 ? std::max(widths[i], readoutLabels_[i]->sizeHint().width())
                                     : widths[i];
        readoutLabels_[i]->setGeometry(x, below, width, 20);
        x += width + 4;
    }
    PanelHorizonFile->setGeometry(chart.left(), below + 56, chart.width(), 32);
    // These positions are relative to the file panel, which owns both widgets. The field starts at
    // 130 because the caption ends at 126.
    JvFilenameEdit->setGeometry(130, 5, chart.width() - 130 - 40, 22);
    JvFilenameEditButton->setGeometry(chart.width() - 36, 4, 30, 24);
}

// The chart takes all extra space and the side column keeps its width. At a window width of 1162
// the chart becomes 820 wide, and the column moves by 100, from 812 to 912. The lower limits keep
// the chart's size positive.
void TFormFarShading::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int chartWidth = std::max(width() - kChartLeft - 20 - kSideWidth, 100);
    const int chartHeight = std::max(height() - kChartTop - kBelowChart, 60);
    dkFrameMousing->setGeometry(kChartLeft, kChartTop, chartWidth, chartHeight);
    const int side = kChartLeft + chartWidth + 20;
    for (QWidget* widget : sideWidgets_) {
        widget->move(widget->x() + side - sideX_, widget->y());
    }
    sideX_ = side;
    // Done here as well as in the event filter, because the chart gets no resize event when its
    // own size stays the same.
    chart_.SetSize(chartWidth, chartHeight);
    LayoutLabels();
}

// Centres the form on the usable area of its screen and fills the views. The readout is cleared
// because no pointer position is known yet.
void TFormFarShading::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
    UpdateRowCount();
    UpdateGrid();
    PanelHorizonFile->setVisible(showFilePanel_);
    Lbl_XPos->clear();
    Lbl_YPos->clear();
    Lbl_Number->clear();
    LabelAxis();
    LayoutLabels();
    Repaint();
}

// Runs the dialog on the sun's horizon and returns true only after OK. On any other ending the
// assignment to sun.Horizon is not reached. The form holds pointers to sun and site, which outlive
// it as it is local to this call.
bool EditSunHorizon(QWidget* owner, Tsun& sun, const Tsetubi& site, const Ttime& time) {
    TFormFarShading form(owner, &sun, &site, time, true);
    form.SetHorizon(sun.Horizon);
    if (form.exec() != QDialog::Accepted) {
        return false;
    }
    sun.Horizon = form.Horizon();
    return true;
}
