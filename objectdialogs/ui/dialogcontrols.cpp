#include "objectdialogs/ui/dialogcontrols.h"

#include "core/ui/placedcontrols.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace ObjectDialogs {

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

} // namespace ObjectDialogs
