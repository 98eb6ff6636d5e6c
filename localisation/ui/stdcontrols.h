#pragma once
// Standard controls of the system's forms that Qt Widgets has no class for:
// the labelled edit, the radio group, the panel with a caption and the status
// bar with text panels. Form translation knows them by class (see
// formtranslation.h); every other control of a form is a plain Qt widget.

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStatusBar>
#include <QStringList>

#include <functional>
#include <vector>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

// The caption of a labelled edit. It has no text of its own for form
// translation (its edit owns the caption), only its hint.
class TBoundLabel : public QLabel {
    Q_OBJECT
public:
    explicit TBoundLabel(QWidget* parent = nullptr);
};

// An edit with its caption placed above it or beside it. The caption is a
// sibling widget (objectName "SubEditLabel") that follows the edit's position,
// visibility and enabled state.
class TLabeledEdit : public QLineEdit {
    Q_OBJECT
public:
    // Above: the caption's left edge on the edit's. Left and Right: the
    // caption centred on the edit's height, ending before it or starting after
    // it (a unit).
    enum class TLabelPosition { Above, Left, Right };

    explicit TLabeledEdit(QWidget* parent = nullptr);
    ~TLabeledEdit() override;

    TBoundLabel* EditLabel() const { return label_; }
    // Sets the caption; the label fits its text, or keeps its width and fits
    // its height when it wraps words.
    void SetLabelCaption(const QString& caption);
    // Pixels between the caption and the edit.
    int LabelSpacing() const { return labelSpacing_; }
    void SetLabelSpacing(int spacing);
    TLabelPosition LabelPosition() const { return labelPosition_; }
    void SetLabelPosition(TLabelPosition position);

    void setVisible(bool visible) override;

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The caption fits its text again when its font changes.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitLabel();
    void PlaceLabel();

    QPointer<TBoundLabel> label_;
    int labelSpacing_ = 3;
    TLabelPosition labelPosition_ = TLabelPosition::Above;
};

// A group box of radio buttons made from a list of item texts, laid out in
// columns (filled column by column). The buttons have no objectName: form
// translation reaches the items through the group.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    QStringList Items() const { return items_; }
    void SetItems(const QStringList& items);
    int ItemCount() const { return static_cast<int>(items_.size()); }
    QString Item(int index) const;
    void SetItem(int index, const QString& text);

    // The checked item, -1 for none.
    int ItemIndex() const;
    void SetItemIndex(int index);
    int Columns() const { return columns_; }
    void SetColumns(int columns);
    QRadioButton* Button(int index) const;

    // Fired when the user checks an item.
    std::function<void()> OnClick;

private:
    void Rebuild();
    void Arrange();

    QStringList items_;
    std::vector<QRadioButton*> buttons_;
    QButtonGroup* group_;
    QGridLayout* grid_;
    int columns_ = 1;
};

// A raised panel that shows its caption centred.
class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
};

// A status bar of text panels from left to right, or one simple text across
// the whole bar while SimplePanel is set.
class TStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget* parent = nullptr);

    // Appends a panel of the width in pixels; returns its index.
    int AddPanel(int width);
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    QString PanelText(int index) const;
    void SetPanelText(int index, const QString& text);

    QString SimpleText() const { return simpleText_; }
    void SetSimpleText(const QString& text);
    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool simple);

private:
    void ShowSimpleText();

    std::vector<QLabel*> panels_;
    QString simpleText_;
    bool simplePanel_ = false;
};
