#pragma once
// The modal dialog that places one picture underlay in the world: its
// lower-left corner, metres per pixel, rotation and transparency, typed or
// taken from clicks on the picture (origin, two points of a known distance,
// a direction to world north) through the pop-up menu. It works on its own
// copy: callers fill it with SetPicture and, on OK, copy GetPicture back.
// The rules are TDraftPictureEditorModel's; the axes, corner labels, rubber
// lines and the cursor's pixel cell are painted over the picture in every
// paint of the viewer.

#include "sitetools/draftpictureeditor.h"

#include <QDialog>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class TdkFrameGdipBitmapViewer;

class TFormDraftPictureEditor : public QDialog {
    Q_OBJECT
public:
    explicit TFormDraftPictureEditor(QWidget* owner = nullptr);
    ~TFormDraftPictureEditor() override;

    void SetPicture(const TDraftPicture* picture);
    const TDraftPicture* GetPicture() const { return &model_.Picture(); }
    TDraftPictureEditorModel& Model() { return model_; }

    TdkFrameGdipBitmapViewer* Viewer;
    QLabel* LabelCoord;
    QLabel* LabelCoordX;
    QLabel* LabelCoordY;
    QLineEdit* PositionX;
    QLineEdit* PositionY;
    QLabel* PositionXUnit;
    QLabel* PositionYUnit;
    QLabel* LabelMPP;
    QLineEdit* MPP;
    QLabel* MPPUnit;
    QLabel* LabelDegree;
    QLineEdit* Degree;
    QLabel* DegreeUnit;
    QLabel* LabelAlpha;
    QSpinBox* SpinEditAlpha;
    QLabel* LabelAlphaUnit;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QMenu* PopupMenu;
    QAction* ActionInputOrigin;
    QAction* ActionInputScale;
    QAction* ActionInputAzimuth;
    QAction* ActionInputMeasure;
    QAction* ActionCancelInput;
    // Offered by no menu or key, as the form was designed.
    QAction* ActionInputCoord;

    // The distance question of the scale input: metres, or none for Cancel.
    std::function<std::optional<double>()> AskDistance;

    // The viewer's events, by screen position.
    void ViewerLeftClick(int x, int y);
    void ViewerRightClick(int x, int y);
    void ViewerMouseMove(int x, int y, bool alt, bool ctrl);
    // The menu as a right click builds it.
    void BuildPopupMenu();
    void ButtonOkClick();
    // The controls show the model's texts again.
    void ShowTexts();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TPoint2 ScreenToPixel(int x, int y) const;
    TPoint2 PixelToScreen(const TPoint2& pixel) const;
    void PaintOverlay();
    void CheckEdits();
    void ShowReadOut(int x, int y);

    TDraftPictureEditorModel model_;
    bool updating_ = false;
    bool cursorInside_ = false;
};

// Installs the editor as the document's picture editor: a double click in the
// picture list edits the picture in it, stored with one undoable step.
class Tkage;
void InstallDraftPictureEditor(Tkage& document, QWidget* owner);
