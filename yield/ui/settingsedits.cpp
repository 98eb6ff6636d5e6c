#include "yield/ui/settingsedits.h"

#include "core/inputcheck.h"
#include "core/numformat.h"
#include "core/programstate.h"
#include "core/ui/editregulation.h"
#include "core/ui/subclass.h"
#include "platform/files.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

namespace YieldSettingsUi {

namespace {

const char* const kExitProperty = "vsmExitHandler";

struct TExitHandler : QObject {
    std::function<void()> run;
    explicit TExitHandler(QObject* owner) : QObject(owner) {}
};

} // namespace

QLabel* NewLabel(QWidget* parent, const char* name, const QString& caption, int left, int top) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->move(left, top);
    label->adjustSize();
    return label;
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption, int left, int top,
                       int width, int height) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(left, top, width, height);
    button->setAutoDefault(false);
    return button;
}

QRadioButton* NewRadio(QWidget* parent, const char* name, const QString& caption, int left, int top,
                       int width) {
    auto* radio = new QRadioButton(caption, parent);
    radio->setObjectName(name);
    radio->setGeometry(left, top, width, 19);
    return radio;
}

QLineEdit* NewEdit(QWidget* parent, const char* name, int left, int top, int width) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(left, top, width, 21);
    return edit;
}

std::string Text(const QLineEdit* edit) {
    return edit->text().toStdString();
}

void SetText(QLineEdit* edit, const std::string& text) {
    if (edit->text().toStdString() != text) {
        edit->setText(QString::fromStdString(text));
    }
}

void BindValueEdit(QLineEdit* edit, std::function<bool(const std::string&)> typing,
                   std::function<std::string(const std::string&)> exit, void (*filter)(char&)) {
    SetEditRightAligned(edit);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, typing](const QString& text) {
        SetEditValidColor(edit, typing(text.toStdString()));
    });
    auto* handler = new TExitHandler(edit);
    handler->run = [edit, exit] {
        SetText(edit, exit(Text(edit)));
        SetEditColor(edit, InputValidColor);
    };
    edit->setProperty(kExitProperty, QVariant::fromValue(static_cast<QObject*>(handler)));
    auto* hook = new TSubClass(edit);
    hook->OnMessageAfter = [handler](TSubClass*, QEvent* message) {
        if (message->type() == QEvent::FocusOut) {
            handler->run();
        }
    };
    hook->SetTarget(edit);
    if (filter) {
        FilterEditKeys(edit, [filter](char key) {
            filter(key);
            return key != 0;
        });
    }
}

void RunEditExit(QLineEdit* edit) {
    if (auto* handler =
            dynamic_cast<TExitHandler*>(edit->property(kExitProperty).value<QObject*>())) {
        handler->run();
    }
}

void FilterNumericChar(char& key) {
    FilterNumericKey(key);
}

QPixmap HintIcon(int size, char mark) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x2f, 0x6f, 0xc0));
    p.setPen(Qt::NoPen);
    const QRect circle(1, 1, size - 2, size - 2);
    p.drawEllipse(circle);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(size * 3 / 5);
    p.setFont(font);
    p.drawText(circle, Qt::AlignCenter, QString(QChar(mark)));
    return picture;
}

QPixmap ProgramPicture(const std::string& name) {
    QPixmap picture;
    const std::string path = Platform::Files::NativePath(ProgramFolder() + "\\Images\\" + name);
    if (Platform::Files::FileExists(path)) {
        picture.load(QString::fromStdString(path));
    }
    return picture;
}

} // namespace YieldSettingsUi
