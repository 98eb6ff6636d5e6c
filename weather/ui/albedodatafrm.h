#pragma once
// The albedo reference window of the yield settings: a read-only table of
// typical ground albedo values, shown beside the settings dialog without
// blocking it. Closing it hides it until it is shown again.

#include <QDialog>

class QLabel;
class TStringGrid;

class TAlbedo_data_frm : public QDialog {
    Q_OBJECT
public:
    explicit TAlbedo_data_frm(QWidget* owner);

    // Shows the window beside the dialog (see AlbedoWindowPosition).
    void ShowBeside(const QWidget* dialog);

    QLabel* Label1;
    TStringGrid* Albedo_grid;
};

// Top-left corner of the window of the given frame size: its left edge at the
// dialog's right edge or, when it would pass the work area's right edge, its
// right edge at the dialog's left edge; bottoms aligned.
QPoint AlbedoWindowPosition(const QRect& dialogFrame, const QSize& windowFrame,
                            const QRect& workArea);
