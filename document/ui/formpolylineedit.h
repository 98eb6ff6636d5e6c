#pragma once
// The edit dialog of a polyline annotation: its points in a grid (X, Y, Z,
// rows added and removed from the grid's menu), line width and colour, point
// size and colour. It edits a working copy; GetEntity hands that copy back
// with the grid's points.

#include "document/ui/formentityedit.h"

#include <memory>

class QLabel;
class TColorButton;
class TdkSpinEdit;
class TdkSpinGridFrame;

namespace Zuzi {
class TPolyLine;
}

class TFormPolyLineEdit : public TFormEntityEdit {
    Q_OBJECT
public:
    TFormPolyLineEdit(QWidget* owner, const Zuzi::TPolyLine& polyLine);
    ~TFormPolyLineEdit() override;

    TdkSpinGridFrame* SpinGrid;
    QLabel* LabelLineWidth;
    TdkSpinEdit* SpinEditLineWidth;
    QLabel* LabelLineColor;
    TColorButton* ColorButtonLine;
    QLabel* LabelPointSize;
    TdkSpinEdit* SpinEditPointSize;
    QLabel* LabelPointColor;
    TColorButton* ColorButtonPoint;

    // Null after Delete; otherwise the working copy with the grid's rows as
    // its points (a cell without a number gives a coordinate that is not a
    // number).
    Zuzi::TEntity* GetEntity() override;
    const Zuzi::TPolyLine& Working() const { return *working_; }

    void SpinEditLineWidthChange();
    void ColorButtonLineChange();
    void SpinEditPointSizeChange();
    void ColorButtonPointChange();

private:
    std::unique_ptr<Zuzi::TPolyLine> working_;
    bool initialising_ = true;
};
