#include "core/ui/dialogcontrols.h"

#include "core/ui/placedcontrols.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace DialogControls {

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, int x, int y, int w) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QString::fromUtf8(name));
    l->setGeometry(x, y, w, 20);
    return l;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, int x, int y, int w, int maxLength) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromUtf8(name));
    e->setGeometry(x, y, w, 22);
    if (maxLength > 0) {
        e->setMaxLength(maxLength);
    }
    return e;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* text, int x, int y, int w) {
    return PlacedControls::NewButton(parent, name, QString::fromUtf8(text), x, y, w, 25);
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const char* text, int x, int y, int w) {
    auto* c = new QCheckBox(QString::fromUtf8(text), parent);
    c->setObjectName(QString::fromUtf8(name));
    c->setGeometry(x, y, w, 20);
    return c;
}

QRadioButton* MakeRadio(QWidget* parent, const char* name, const char* text, int x, int y, int w) {
    auto* r = new QRadioButton(QString::fromUtf8(text), parent);
    r->setObjectName(QString::fromUtf8(name));
    r->setGeometry(x, y, w, 20);
    return r;
}

TEditRow MakeEditRow(QWidget* parent, const TRowColumns& columns, int y, const char* labelName,
                     const char* labelText, const char* editName, int maxLength,
                     const char* unitName, const char* unitText) {
    TEditRow row;
    row.Label = MakeLabel(parent, labelName, labelText, columns.LabelX, y + 1, columns.LabelWidth);
    row.Edit = MakeEdit(parent, editName, columns.EditX, y, columns.EditWidth, maxLength);
    row.Unit = MakeLabel(parent, unitName, unitText, columns.UnitX, y + 1, columns.UnitWidth);
    return row;
}

std::vector<QRadioButton*> MakeRadioRow(QWidget* parent, int y,
                                        std::initializer_list<TRadioPlace> radios,
                                        const std::function<void()>& onClick) {
    auto* group = new QButtonGroup(parent);
    std::vector<QRadioButton*> made;
    for (const TRadioPlace& place : radios) {
        QRadioButton* r = MakeRadio(parent, place.Name, place.Text, place.X, y, place.Width);
        group->addButton(r);
        QObject::connect(r, &QRadioButton::clicked, parent, [onClick] { onClick(); });
        made.push_back(r);
    }
    return made;
}

} // namespace DialogControls
