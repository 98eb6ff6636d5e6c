#include "electrical/ui/numberedits.h"

#include "core/numformat.h"
#include "core/ui/editregulation.h"
#include "core/ui/subclass.h"
#include "electrical/inverterinput.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QVariant>

namespace ElectricalUi {

namespace {

const char* const kExitProperty = "vsmNumberExit";

// The edit's exit handler; it runs only while its context lives.
struct TExit : QObject {
    std::function<void()> run;
    QPointer<const QObject> context;
    TExit(QObject* owner, const QObject* context) : QObject(owner), context(context) {}
    void Run() const {
        if (context && run) {
            run();
        }
    }
};

} // namespace

QLineEdit* NewNumberEdit(QWidget* parent, const char* name, int left, int top, int width,
                         int height, double lo, double hi, const QObject* context,
                         std::function<void()> onExit) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(left, top, width, height);
    SetEditRightAligned(edit);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, lo, hi](const QString& text) {
        SetEditValidColor(edit, InverterInput::IsNumberInRange(text.toStdString(), lo, hi));
    });
    auto* exit = new TExit(edit, context);
    exit->run = std::move(onExit);
    edit->setProperty(kExitProperty, QVariant::fromValue(static_cast<QObject*>(exit)));
    auto* hook = new TSubClass(edit);
    hook->OnMessageAfter = [exit](TSubClass*, QEvent* message) {
        if (message->type() == QEvent::FocusOut) {
            exit->Run();
        }
    };
    hook->SetTarget(edit);
    FilterEditKeys(edit, [](char key) {
        FilterDecimalKey(key);
        return key != 0;
    });
    return edit;
}

void RunExit(QLineEdit* edit) {
    if (auto* exit = dynamic_cast<TExit*>(edit->property(kExitProperty).value<QObject*>())) {
        exit->Run();
    }
}

} // namespace ElectricalUi
