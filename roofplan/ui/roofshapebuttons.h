#pragma once
// The roof-shape buttons of the house dialogs: one row of five checkable tool
// buttons (gable, hip, pyramid, shed, hip-and-gable), exclusive, whose
// position in the row is the shape value, each showing its raised picture or,
// while down, its pressed one. The pictures come from Images/RoofShapes.bmp
// of the program folder, 20 of 32 x 32 side by side: main roof raised 0-4,
// wing raised 5-9, main roof pressed 10-14, wing pressed 15-19.

#include <QObject>

#include <initializer_list>
#include <vector>

class QButtonGroup;
class QPixmap;
class QToolButton;
class QWidget;

// The pictures of the strip; empty when the file cannot be read (the buttons
// then show no picture).
std::vector<QPixmap> LoadRoofShapePictures();

class TRoofShapeButtons : public QObject {
public:
    struct TButton {
        const char* Name;
        const char* Hint;
    };
    // A row named rowName under parent; the picture of button i is picture
    // upFirst + i while raised and downFirst + i while down.
    TRoofShapeButtons(QWidget* parent, const char* rowName, std::initializer_list<TButton> buttons,
                      int upFirst, int downFirst);

    QWidget* Row() const { return row_; }
    const std::vector<QToolButton*>& Buttons() const { return buttons_; }
    // The index of the first button that is down, -1 when none is.
    int Pressed() const;
    // Button i down (and the others up); an index outside the row raises all.
    void Press(int index);
    // Every button enabled; or only the one that is down.
    void EnableAll(bool enabled);
    void EnableOnlyPressed();
    // Each button's picture for its state.
    void SetPictures();

private:
    QWidget* row_;
    QButtonGroup* group_;
    std::vector<QToolButton*> buttons_;
    std::vector<QPixmap> pictures_;
    int upFirst_;
    int downFirst_;
};
