#pragma once
// Small builders shared by the I-V setting dialogs: controls placed at their
// design positions with their component names, numeric edits bound to their
// rules (yellow while the text fails the typing check, the exit handler when
// the focus leaves, a key filter), and the paint box of the module boxes.

#include <QString>
#include <QWidget>

#include <functional>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace IvDialogUi {

QLabel* NewLabel(QWidget* parent, const char* name, const QString& caption, int left, int top);
QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption, int left, int top,
                       int width = 75, int height = 25);
QCheckBox* NewCheck(QWidget* parent, const char* name, const QString& caption, int left, int top,
                    int width);
QRadioButton* NewRadio(QWidget* parent, const char* name, const QString& caption, int left, int top,
                       int width);
QLineEdit* NewEdit(QWidget* parent, const char* name, int left, int top, int width);

std::string Text(const QLineEdit* edit);
// Writes the text only when it differs (no change signal otherwise).
void SetText(QLineEdit* edit, const std::string& text);

// After each change the edit is white when typing(text) holds, else yellow;
// exit runs when it loses the focus; only characters the filter keeps are
// typed (no filter: every character).
void BindNumberEdit(QLineEdit* edit, std::function<bool(const std::string&)> typing,
                    std::function<void()> exit, void (*filter)(char&));
// Runs the edit's exit handler now (Enter on OK keeps the focus in the edit).
void RunEditExit(QLineEdit* edit);

// A paint box: the form paints it and takes its mouse presses.
class TPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TPaintBox(QWidget* parent, const char* name);
    std::function<void(QPainter&)> OnPaint;
    std::function<void(QPoint)> OnMouseDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace IvDialogUi
