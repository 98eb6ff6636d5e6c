#pragma once
// The outline of a ground area drawn with the mouse: a square input area of
// adjustable size (metres across, centred on the area's reference point, y
// northwards) beside the area's point table. The table holds the lasting
// coordinates, the input area pixel copies of them; two observers keep them in
// step: TObserverMouse copies clicked points into the table (and the table
// back into pixels after a size change), TObserverGrid copies table edits into
// the pixels. Both repaint the setting frame's preview afterwards.
//
// The rubber line from the last point to the cursor lives on an overlay, so a
// mouse move repaints only the line.

#include "core/point.h"

#include <QWidget>

#include <vector>

class QLabel;
class TFrameInputCommon;
class TLabeledEdit;
class TStringGrid;
class TdkCustomTransparentForm;

namespace Cad::SettingView {

class IObserverMouseInput {
public:
    virtual ~IObserverMouseInput() = default;
    virtual void InputChanged(TFrameInputCommon& input) = 0;
    virtual void ScaleChanged(TFrameInputCommon& input) = 0;
};

class IObserverGrid {
public:
    virtual ~IObserverGrid() = default;
    virtual void GridChanged(TStringGrid& grid) = 0;
};

// Point i of the input area into row i + 1 of the table; rows after the last
// point are emptied.
void CopyPointsToGrid(const TFrameInputCommon& input, TStringGrid& grid);
// The table's complete rows into pixel points; the outline is closed when it
// has any point.
void CopyGridToPoints(const TStringGrid& grid, TFrameInputCommon& input);

class TObserverMouse : public IObserverMouseInput {
public:
    TObserverMouse(TStringGrid* grid, QWidget* preview) : grid_(grid), preview_(preview) {}
    void InputChanged(TFrameInputCommon& input) override;
    void ScaleChanged(TFrameInputCommon& input) override;

private:
    TStringGrid* grid_;
    QWidget* preview_;
};

class TObserverGrid : public IObserverGrid {
public:
    TObserverGrid(TFrameInputCommon* input, QWidget* preview) : input_(input), preview_(preview) {}
    void GridChanged(TStringGrid& grid) override;

private:
    TFrameInputCommon* input_;
    QWidget* preview_;
};

class TFrameMouseInputShape : public QWidget {
public:
    static constexpr double kDefaultSize = 60.0;
    static constexpr double kMinSize = 0.1;
    static constexpr double kMaxSize = 20000.0; // not taken

    explicit TFrameMouseInputShape(QWidget* owner);

    QWidget* PanelSub;
    QLabel* LabelScaleCaption;
    QLabel* LabelYMax;
    QLabel* LabelXMax;
    QLabel* LabelXMin;
    QLabel* LabelViewDescription;
    QLabel* LabelMouseInputCaption;
    QLabel* LabelYMin;
    TLabeledEdit* EditScale;
    QWidget* PanelCursorPos;
    QLabel* LabelX;
    QLabel* LabelPosX;
    QLabel* LabelY;
    QLabel* LabelPosY;
    QLabel* LabelDeltaX;
    QLabel* LabelPosDeltaX;
    QLabel* LabelDeltaY;
    QLabel* LabelPosDeltaY;
    TFrameInputCommon* FrameInputCommon;

    void SetObserver(IObserverMouseInput* observer) { observer_ = observer; }
    void SetMaxPoints(int n) { maxPoints_ = n; }
    int MaxPoints() const { return maxPoints_; }
    double Scale() const { return size_; }
    // The side of the input area in metres; the extent labels follow and the
    // observer hears of it.
    void SetScale(double size);
    // The size that shows the outline with a margin (60 m without points),
    // also written into the size edit.
    void FitToOutline(const std::vector<TPoint2>& points);
    // The rubber line is on show.
    bool RubberLineShown() const { return lineShown_; }

    // ---- handlers ----
    void EditScaleChange();
    void EditScaleExit();
    // A press at pixel (x, y) of the input area with the left (true) or right
    // button.
    void InputMouseDown(int x, int y, bool left);
    void InputMouseMove(int x, int y);
    void InputMouseLeave();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Build();
    void LayOut();
    void ShowSizeText(double size);
    void PaintOverlay();

    IObserverMouseInput* observer_ = nullptr;
    double size_ = kDefaultSize;
    int maxPoints_ = 0;
    TdkCustomTransparentForm* overlay_ = nullptr;
    bool lineShown_ = false;
    TPoint lineEnd_;
    // The context of the edits' exit hooks: the last member, so the hooks end
    // before the other members and the base go (a form being destroyed moves
    // the focus out of its edit).
    QObject focusWatch_;
};

} // namespace Cad::SettingView
