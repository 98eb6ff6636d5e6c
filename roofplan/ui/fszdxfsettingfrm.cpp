/*
 * Edits the settings for reading a DXF file, a metres-per-unit factor and a white-to-black switch,
 * on a private copy. LoadControls shows the copy, choosing a unit only fills in the factor text,
 * and OK runs StoreControls before the copy goes to the caller's settings. Cancel leaves those
 * settings as they were.
 */
#include "roofplan/ui/fszdxfsettingfrm.h"

#include "core/message.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
namespace fszdxfsettingfrm_detail {

// Metres per unit, in the order of the combo box items mm, m and inch; index 2 gives 0.0254. The
// order of both lists must stay the same.
constexpr double kUnitFactors[] = {0.001, 1.0, 0.0254};

} // namespace fszdxfsettingfrm_detail
} // namespace

// settings must not be null, since it is copied at once, and must still exist when OK writes
// through target_.
TFormFszDXFSetting::TFormFszDXFSetting(QWidget* owner, DxfReadSettings* settings)
    : QDialog(owner), target_(settings), work_(*settings) {
    setObjectName(QStringLiteral("TFormFszDXFSetting"));
    setWindowTitle(QStringLiteral("DXF読込設定"));
    auto* rows = new QVBoxLayout(this);
    CheckBoxColorWtoB = new QCheckBox(QStringLiteral("白を黒に変換して表示する(&C)"), this);
    CheckBoxColorWtoB->setObjectName(QStringLiteral("CheckBoxColorWtoB"));
    rows->addWidget(CheckBoxColorWtoB);
    auto* unit = new QGroupBox(QStringLiteral("単位"), this);
    unit->setObjectName(QStringLiteral("GroupBoxUnit"));
    unit->setToolTip(QStringLiteral("1単位のメートル換算"));
    auto* unitRow = new QHBoxLayout(unit);
    ComboBoxUnit = new QComboBox(unit);
    ComboBoxUnit->setObjectName(QStringLiteral("ComboBoxUnit"));
    ComboBoxUnit->setToolTip(QStringLiteral("CADデータで使われている単位を選択"));
    ComboBoxUnit->addItems({QStringLiteral("mm"), QStringLiteral("m"), QStringLiteral("inch")});
    unitRow->addWidget(ComboBoxUnit);
    auto* colon = new QLabel(QStringLiteral(":"), unit);
    colon->setObjectName(QStringLiteral("Label1"));
    unitRow->addWidget(colon);
    EditEquivalent = new QLineEdit(unit);
    EditEquivalent->setObjectName(QStringLiteral("EditEquivalent"));
    EditEquivalent->setToolTip(QStringLiteral("1単位のメートル換算値"));
    EditEquivalent->setAlignment(Qt::AlignRight);
    unitRow->addWidget(EditEquivalent);
    auto* metres = new QLabel(QStringLiteral("[m]"), unit);
    metres->setObjectName(QStringLiteral("Label2"));
    unitRow->addWidget(metres);
    rows->addWidget(unit);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    // With auto-default off on both buttons, Enter in the factor edit does not press either of
    // them.
    ButtonOk->setAutoDefault(false);
    ButtonCancel->setAutoDefault(false);
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCancel);
    rows->addLayout(buttons);

    // activated fires on a user's choice only, so presetting the index below does not replace the
    // stored factor with the one for millimetres.
    connect(ComboBoxUnit, &QComboBox::activated, this, [this](int i) { ComboBoxUnitChange(i); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    ApplyUiFont(this);
    Translation::Translate("TFormFszDXFSetting", this);
    // Always on millimetres; the edit shows the factor in force.
    ComboBoxUnit->setCurrentIndex(0);
    LoadControls();
    // The size is fixed last because the font and the translated texts change the size hint.
    setFixedSize(sizeHint());
}

void TFormFszDXFSetting::LoadControls() {
    CheckBoxColorWtoB->setChecked(work_.white_to_black);
    // The shortest text of up to 15 significant digits, C locale.
    EditEquivalent->setText(QString::number(work_.metres_per_unit, 'g', 15));
}

// Checks the factor before touching work_, so a refused entry changes neither setting and returns
// the focus to the edit.
bool TFormFszDXFSetting::StoreControls() {
    bool number = false;
    const double value = EditEquivalent->text().trimmed().toDouble(&number);
    if (!number || !std::isfinite(value) || !(value > 0.0)) {
        Message::TErrorDialog().Show(Translation::Texts().Fusezu.Msg0);
        EditEquivalent->setFocus();
        EditEquivalent->selectAll();
        return false;
    }
    work_.white_to_black = CheckBoxColorWtoB->isChecked();
    work_.metres_per_unit = value;
    return true;
}

// After a refused entry the dialog stays open and the caller's settings are unchanged.
void TFormFszDXFSetting::ButtonOkClick() {
    if (!StoreControls()) {
        return;
    }
    *target_ = work_;
    accept();
}

void TFormFszDXFSetting::ComboBoxUnitChange(int index) {
    // The bound equals the length of kUnitFactors, so a further unit needs a combo item, a factor
    // and a higher limit here.
    if (index >= 0 && index < 3) {
        EditEquivalent->setText(
            QString::number(fszdxfsettingfrm_detail::kUnitFactors[index], 'g', 15));
    }
}
