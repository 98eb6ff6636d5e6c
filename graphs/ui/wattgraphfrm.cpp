/*
 * Builds the modal settings dialog for the power chart and relays its controls to one
 * TWattGraphSettings, which holds the values and the rules. The constructor creates the controls
 * from the stream table and wires them. The first show fills the settings from the chart and keeps
 * a second filled set for comparison. A change to a stream, a range or the view is written into
 * settings_, the matching rule runs there, and ShowSettings copies the outcome back into the
 * controls. OK passes the settings on only if they differ from the second set, while saving a .ksk
 * file applies them to the chart at once.
 */
#include "graphs/ui/wattgraphfrm.h"

#include "core/exportfolder.h"
#include "core/message.h"
#include "core/numformat.h"
#include "core/programstate.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/qtcanvas.h"
#include "core/writereason.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/layouthelpers.h"
#include "localisation/ui/uifont.h"
#include "platform/locale.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>
#include <cerrno>

namespace {

constexpr int kWattFormWidth = 500;
constexpr int kWattFormHeight = 408;
// Row i of the stream list starts at kWattRowTop + i * kWattRowStep, so row 2 starts at 14 + 48 =
// 62. The buttons below the list take their position from the same two values.
constexpr int kWattRowTop = 14;
constexpr int kWattRowStep = 24;

void WattGraphNumericKey(char& key) {
    FilterNumericKey(key);
}

// A whole number from 0 up to the limit.
std::function<bool(const std::string&)> WattGraphWholeUpTo(int limit) {
    // The limit is captured by value because the returned check is stored with an edit and runs
    // long after this call has ended.
    return [limit](const std::string& text) {
        try {
            const double v = ParseNumber(text);
            // The range tests stand before the cast, so only values from 0 to the limit reach
            // static_cast<int>; NaN already fails the first test. With a limit of 640, 12 passes,
            // while 12.5 and 641 are refused.
            return v >= 0 && v <= limit && v == static_cast<int>(v);
        } catch (const EConvertError&) {
            // Text that is no number counts as invalid input, so the exception ends here and does
            // not reach the edit's event handling.
            return false;
        }
    };
}

// Runs an action when the watched control gets the focus or a mouse press.
class TWattGraphWatcher : public QObject {
public:
    // The watched control is passed as parent, so Qt deletes the watcher together with it and
    // nobody else has to keep the pointer.
    TWattGraphWatcher(QObject* parent, QEvent::Type type, std::function<void()> action)
        : QObject(parent), type_(type), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The action runs before the control handles the event itself. An action may therefore
        // change the control's text or open a dialog first.
        if (event->type() == type_) {
            action_();
        }
        // The event is passed on and not swallowed, so the control still gets its focus or mouse
        // press as usual.
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type type_;
    std::function<void()> action_;
};

// Serves controls whose event has no fitting signal: a plain QFrame has no clicked signal, and a
// QLineEdit has none for gaining the focus.
void WattGraphWatch(QWidget* control, QEvent::Type type, std::function<void()> action) {
    control->installEventFilter(new TWattGraphWatcher(control, type, std::move(action)));
}

} // namespace

// settings_ reads the chart's configuration while it is constructed, but the controls show no
// chart values until showEvent calls Fill. watt and chart are kept as references, so both must
// outlive the dialog.
TWatt_Graph_frm::TWatt_Graph_frm(QWidget* owner, Twatt& watt, Tgraph_plot& chart)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      settings_(watt, chart), watt_(watt), chart_(chart) {
    setObjectName("Watt_Graph_frm");
    setWindowTitle(QString::fromUtf8("グラフ設定"));
    setModal(true);
    setFixedSize(kWattFormWidth, kWattFormHeight);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName("PageControl");
    PageControl->setGeometry(8, 8, kWattFormWidth - 16, kWattFormHeight - 60);
    auto* streams = new QWidget();
    streams->setObjectName("TabSheetDataSeries");
    auto* general = new QWidget();
    general->setObjectName("TabSheetGeneral");
    PageControl->addTab(streams, QString::fromUtf8("データ系列"));
    PageControl->addTab(general, QString::fromUtf8("全般の設定"));

    // ---- streams: check box, colour panel, the group's range edits on its first row ----
    const char* const captions[kWattStreamCount] = {"PV電力量",
                                                    "発電電力量",
                                                    "傾斜面日射強度（量）",
                                                    "水平面日射強度（量）",
                                                    "直達日射強度（量）",
                                                    "PV電圧",
                                                    "PV電流",
                                                    "PV温度",
                                                    "外気温度",
                                                    "効率",
                                                    "制御率"};
    const char* const waveNames[kWattGroupCount] = {
        "LblPowerWave", "LblIrradianceWave", "LblVoltageWave", "LblCurrentWave",
        "LblHeatWave",  "LblEfficiencyWave", "LblLimitingWave"};
    const auto& table = WattStreams();
    // Row i, its check box, its panel and entry i of the settings' checked and colors arrays
    // belong together. The captions above therefore have to stay in the order of the stream table.
    for (int i = 0; i < kWattStreamCount; ++i) {
        const TWattStream& s = table[static_cast<std::size_t>(i)];
        const int top = kWattRowTop + i * kWattRowStep;
        StreamChecks[static_cast<std::size_t>(i)] =
            DialogControls::MakeCheckBox(streams, s.checkName, QString::fromUtf8(captions[i]), 12,
                                         top, 180, DialogControls::kLowBoxHeight);
        auto* panel = new QFrame(streams);
        panel->setObjectName(s.panelName);
        panel->setFrameShape(QFrame::Box);
        panel->setGeometry(196, top + 1, 36, 16);
        // ShowPanel paints the stream's colour through the palette's Window role, and the frame
        // shows that role only when it fills its own background.
        panel->setAutoFillBackground(true);
        panel->setCursor(Qt::PointingHandCursor);
        StreamPanels[static_cast<std::size_t>(i)] = panel;
        // The edit arrays start as null pointers, so a null entry means that this stream is the
        // first of its group. Only that row gets the edits: PV power in row 0 creates the power
        // pair, and generated power in row 1 finds it there and adds none.
        if (!MinEdits[static_cast<std::size_t>(s.group)]) {
            MinEdits[static_cast<std::size_t>(s.group)] =
                DialogControls::MakeEdit(streams, WattGroupMinEdit(s.group), 250, top - 2, 80, 0,
                                         DialogControls::kLowEditHeight);
            WaveLabels[static_cast<std::size_t>(s.group)] = DialogControls::MakeFittedLabel(
                streams, waveNames[s.group], QString::fromUtf8("～"), 336, top + 1);
            MaxEdits[static_cast<std::size_t>(s.group)] =
                DialogControls::MakeEdit(streams, WattGroupMaxEdit(s.group), 356, top - 2, 80, 0,
                                         DialogControls::kLowEditHeight);
        }
    }
    // Top of the button row under the list: 14 + 11 * 24 + 8 = 286 with eleven streams.
    const int lower = kWattRowTop + kWattStreamCount * kWattRowStep + 8;
    CheckBoxAutoRange = DialogControls::MakeCheckBox(streams, "CheckBoxAutoRange",
                                                     QString::fromUtf8("自動範囲調整"), 12,
                                                     lower + 4, 120, DialogControls::kLowBoxHeight);
    BtnAdjustRange = DialogControls::MakeButton(streams, "BtnAdjustRange",
                                                QString::fromUtf8("最適範囲調整"), 136, lower, 100);
    BtnDefaultcolor = DialogControls::MakeButton(streams, "BtnDefaultcolor",
                                                 QString::fromUtf8("標準設定"), 242, lower, 80);
    GroupBoxAutoRange = new QGroupBox(streams);
    GroupBoxAutoRange->setObjectName("GroupBoxAutoRange");
    GroupBoxAutoRange->setGeometry(330, lower - 12, 136, 40);
    CheckBoxControlRateStandard = DialogControls::MakeCheckBox(
        GroupBoxAutoRange, "CheckBoxControlRateStandard", QString::fromUtf8("制御率基準"), 10, 14,
        120, DialogControls::kLowBoxHeight);

    // ---- general settings ----
    ChkIs3D =
        DialogControls::MakeCheckBox(general, "ChkIs3D", QString::fromUtf8("グラフを3D表示にする"),
                                     16, 14, 240, DialogControls::kLowBoxHeight);
    DialogControls::MakeFittedLabel(general, "LblAngle", QString::fromUtf8("グラフの傾き角度"), 16,
                                    44);
    DialogControls::MakeFittedLabel(general, "LblAngleJouge", QString::fromUtf8("上下方向"), 36,
                                    70);
    EdtAngleJouge = DialogControls::MakeEdit(general, "EdtAngleJouge", 120, 66, 70, 0,
                                             DialogControls::kLowEditHeight);
    DialogControls::MakeFittedLabel(general, "LblAngleJougeUnit", QString::fromUtf8("度"), 196, 70);
    DialogControls::MakeFittedLabel(general, "LblAngleSayu", QString::fromUtf8("左右方向"), 36, 98);
    EdtAngleSayu = DialogControls::MakeEdit(general, "EdtAngleSayu", 120, 94, 70, 0,
                                            DialogControls::kLowEditHeight);
    DialogControls::MakeFittedLabel(general, "LblAngleSayuUnit", QString::fromUtf8("度"), 196, 98);
    RGrpMemoriType = new QGroupBox(QString::fromUtf8("目盛形式"), general);
    RGrpMemoriType->setObjectName("RGrpMemoriType");
    RGrpMemoriType->setGeometry(16, 128, 440, 72);
    // The two radio buttons share the group box as parent, which makes them mutually exclusive in
    // Qt. Checking one clears the other, so ShowSettings has to set just one.
    MemoriTypes[0] = DialogControls::MakeRadio(
        RGrpMemoriType, "RGrpMemoriType_0", QString::fromUtf8("格子1（補助線の位置を合わせない）"),
        12, 20, 400, DialogControls::kLowBoxHeight);
    MemoriTypes[1] = DialogControls::MakeRadio(RGrpMemoriType, "RGrpMemoriType_1",
                                               QString::fromUtf8("格子2（補助線の位置を統一）"), 12,
                                               44, 400, DialogControls::kLowBoxHeight);
    DialogControls::MakeFittedLabel(general, "LblPlotArea", QString::fromUtf8("プロット領域"), 16,
                                    208);
    const char* const areaNames[4] = {"EdtPlotAreaLeft", "EdtPlotAreaTop", "EdtPlotAreaRight",
                                      "EdtPlotAreaBottom"};
    const char* const areaLabels[4] = {"LblPlotAreaLeft", "LblPlotAreaTop", "LblPlotAreaRight",
                                       "LblPlotAreaBottom"};
    const char* const areaCaptions[4] = {"左", "上", "右", "下"};
    // The side index 0 to 3 means left, top, right, bottom here, in plotAreaText and in the plot
    // rectangle, so the name and caption arrays must keep this order.
    for (int side = 0; side < 4; ++side) {
        const int left = 24 + side * 108;
        DialogControls::MakeFittedLabel(general, areaLabels[side],
                                        QString::fromUtf8(areaCaptions[side]), left, 234);
        PlotAreaEdits[static_cast<std::size_t>(side)] = DialogControls::MakeEdit(
            general, areaNames[side], left + 24, 230, 60, 0, DialogControls::kLowEditHeight);
    }
    DialogControls::MakeFittedLabel(general, "LblLeftAxisMargin",
                                    QString::fromUtf8("縦軸間隔（左方向）"), 16, 266);
    EdtLeftAxisMargin = DialogControls::MakeEdit(general, "EdtLeftAxisMargin", 180, 262, 60, 0,
                                                 DialogControls::kLowEditHeight);
    DialogControls::MakeFittedLabel(general, "LblRightAxisMargin",
                                    QString::fromUtf8("縦軸間隔（右方向）"), 16, 294);
    EdtRightAxisMargin = DialogControls::MakeEdit(general, "EdtRightAxisMargin", 180, 290, 60, 0,
                                                  DialogControls::kLowEditHeight);

    const int buttons = kWattFormHeight - 38;
    BtnOpen = DialogControls::MakeButton(this, "BtnOpen", QString::fromUtf8("初期設定に戻す"), 8,
                                         buttons, 110);
    BtnSave = DialogControls::MakeButton(this, "BtnSave", QString::fromUtf8("KSKの保存"), 124,
                                         buttons, 100);
    BtnOK = DialogControls::MakeButton(this, "BtnOK", "OK", kWattFormWidth - 172, buttons);
    BtnCancel = DialogControls::MakeButton(this, "BtnCancel", QString::fromUtf8("キャンセル"),
                                           kWattFormWidth - 89, buttons);
    BtnOK->setDefault(true);

    // The order counts: font and translated captions decide how wide the texts are, so the buttons
    // are widened after both, and the row is laid out last with the final widths. Flowing the row
    // earlier would use widths that change again.
    ApplyUiFont(this);
    Translation::Translate("TWatt_Graph_frm", this);
    WidenButtonToText(BtnAdjustRange);
    WidenButtonToText(BtnDefaultcolor);
    FlowRow({CheckBoxAutoRange, BtnAdjustRange, BtnDefaultcolor, GroupBoxAutoRange}, 4);

    // The boxes use clicked and not toggled, because setChecked in ShowSettings emits toggled but
    // not clicked. A refresh of the controls therefore does not start the handlers again.
    for (int i = 0; i < kWattStreamCount; ++i) {
        connect(StreamChecks[static_cast<std::size_t>(i)], &QCheckBox::clicked, this,
                [this, i] { ChkDataStreamClick(i); });
        WattGraphWatch(StreamPanels[static_cast<std::size_t>(i)], QEvent::MouseButtonPress,
                       [this, i] { PnlPVPowerClick(i); });
    }
    for (int g = 0; g < kWattGroupCount; ++g) {
        // Both edits of a group share this wiring, and isMax selects the array, the stored text
        // and the limit. The lambdas copy g, isMax and edit, since the loop variables are gone
        // when they run.
        for (const bool isMax : {false, true}) {
            QLineEdit* edit = (isMax ? MaxEdits : MinEdits)[static_cast<std::size_t>(g)];
            DialogControls::BindNumberEdit(
                edit, &focusWatch_,
                [this, g, isMax](const std::string& text) {
                    // The check asks settings_ at the time of the call, because the limits depend
                    // on the kind of the chart and not on the edit alone.
                    return settings_.RangeTextValid(g, isMax, text);
                },
                [this, g, isMax, edit] {
                    const std::string text = DialogControls::Text(edit);
                    // The text goes to RangeExit only if Typed accepts it against the stored text.
                    // The stored text is rounded to two decimals, so handing it back unasked could
                    // replace a more exact axis value.
                    if (DialogControls::Typed(
                            text, (isMax ? settings_.maxText
                                         : settings_.minText)[static_cast<std::size_t>(g)])) {
                        settings_.RangeExit(g, isMax, text);
                    }
                    // Runs whether or not the entry was taken: an entry that was refused or
                    // adjusted is replaced by the stored text, and the partner edit shows a
                    // maximum that was pushed up by a new minimum.
                    ShowSettings();
                },
                WattGraphNumericKey);
        }
    }
    // The control rate maximum can show kWattNoRateText in place of a number. On entering the edit
    // the settings turn it into 1000.00, and the new text is set before the edit handles the
    // focus, so the user starts from a number.
    WattGraphWatch(MaxEdits[kWattGroupControlRate], QEvent::FocusIn, [this] {
        settings_.LimitingMaxEntered();
        DialogControls::SetText(MaxEdits[kWattGroupControlRate],
                                settings_.maxText[kWattGroupControlRate]);
    });
    // EdtAngleJouge holds the up and down tilt and EdtAngleSayu the left and right one. The flag
    // has the same meaning in AngleExit, where it selects elevation or azimuth.
    for (const bool vertical : {true, false}) {
        QLineEdit* edit = vertical ? EdtAngleJouge : EdtAngleSayu;
        DialogControls::BindNumberEdit(
            edit, &focusWatch_,
            [this](const std::string& text) { return settings_.AngleTextValid(text); },
            [this, vertical, edit] {
                const std::string text = DialogControls::Text(edit);
                if (DialogControls::Typed(text,
                                          vertical ? settings_.angleJouge : settings_.angleSayu)) {
                    settings_.AngleExit(vertical, text);
                }
                ShowSettings();
            },
            WattGraphNumericKey);
    }
    for (int side = 0; side < 4; ++side) {
        QLineEdit* edit = PlotAreaEdits[static_cast<std::size_t>(side)];
        // Left and right are horizontal positions and may reach 640, top and bottom are vertical
        // and may reach 400. PlotAreaExit uses the same two limits, so a change here has to be
        // made there too.
        DialogControls::BindNumberEdit(
            edit, &focusWatch_, WattGraphWholeUpTo(side == 0 || side == 2 ? 640 : 400),
            [this, side, edit] {
                const std::string text = DialogControls::Text(edit);
                if (DialogControls::Typed(text,
                                          settings_.plotAreaText[static_cast<std::size_t>(side)])) {
                    settings_.PlotAreaExit(side, text);
                }
                ShowSettings();
            },
            FilterDigitKey);
    }
    // This check only bounds the spacing by 640. LeftMarginExit applies the stricter rule that the
    // outermost axis must still fit beside the plot area, and ShowSettings then displays what it
    // left in place.
    DialogControls::BindNumberEdit(
        EdtLeftAxisMargin, &focusWatch_, WattGraphWholeUpTo(640),
        [this] {
            const std::string text = DialogControls::Text(EdtLeftAxisMargin);
            if (DialogControls::Typed(text, settings_.leftMarginText)) {
                settings_.LeftMarginExit(text);
            }
            ShowSettings();
        },
        FilterDigitKey);
    DialogControls::BindNumberEdit(
        EdtRightAxisMargin, &focusWatch_, WattGraphWholeUpTo(640),
        [this] {
            const std::string text = DialogControls::Text(EdtRightAxisMargin);
            if (DialogControls::Typed(text, settings_.rightMarginText)) {
                settings_.RightMarginExit(text);
            }
            ShowSettings();
        },
        FilterDigitKey);
    connect(CheckBoxAutoRange, &QCheckBox::clicked, this, &TWatt_Graph_frm::CheckBoxAutoRangeClick);
    connect(CheckBoxControlRateStandard, &QCheckBox::clicked, this,
            &TWatt_Graph_frm::CheckBoxControlRateStandardClick);
    connect(ChkIs3D, &QCheckBox::clicked, this, &TWatt_Graph_frm::ChkIs3DClick);
    for (QRadioButton* radio : MemoriTypes) {
        connect(radio, &QRadioButton::clicked, this, &TWatt_Graph_frm::RGrpMemoriTypeClick);
    }
    connect(BtnAdjustRange, &QPushButton::clicked, this, &TWatt_Graph_frm::BtnAdjustRangeClick);
    connect(BtnDefaultcolor, &QPushButton::clicked, this, &TWatt_Graph_frm::BtnDefaultcolorClick);
    connect(BtnOpen, &QPushButton::clicked, this, &TWatt_Graph_frm::BtnOpenClick);
    connect(BtnSave, &QPushButton::clicked, this, &TWatt_Graph_frm::BtnSaveClick);
    connect(BtnOK, &QPushButton::clicked, this, &TWatt_Graph_frm::BtnOKClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TWatt_Graph_frm::reject);

    // Returns false on cancel and leaves the caller's colour as it was, so the caller can pass a
    // copy of the current colour as the starting value.
    PickColor = [this](TColor& color) {
        QColorDialog dialog(ToQColor(color), this);
        dialog.setObjectName(QStringLiteral("ColorDialog"));
        if (dialog.exec() != QDialog::Accepted) {
            return false;
        }
        color = FromQColor(dialog.selectedColor());
        return true;
    };
    AskSavePath = [this] {
        QFileDialog dialog(this);
        dialog.setObjectName(QStringLiteral("SaveDialog"));
        // Qt's own dialog is used on every platform, so the object name and the options set here
        // apply to the dialog that is shown.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setNameFilters({QStringLiteral("*.ksk")});
        dialog.setDirectory(QString::fromStdString(Common::ExportStartFolder()));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(QStringLiteral("ksk"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            // An empty path stands for a cancelled dialog; BtnSaveClick then returns without a
            // message.
            return std::string();
        }
        return dialog.selectedFiles().front().toStdString();
    };
}

void TWatt_Graph_frm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog can be hidden and shown again. Filling once only keeps the user's pending changes
    // from being overwritten by the chart's values on a later show.
    if (shown_) {
        return;
    }
    shown_ = true;
    settings_.Fill();
    // The comparison set is read from the chart and filled in the same way as settings_, automatic
    // ranges included. Since settings_ read its configuration in the constructor, the chart must
    // not change between construction and first show, or OK would see a difference the user did
    // not make.
    shownSettings_ = std::make_unique<TWattGraphSettings>(watt_, chart_);
    shownSettings_->Fill();
    PageControl->setCurrentIndex(0);
    // The control rate is offered only for the Japanese locale and a chart of kind 0. The controls
    // are hidden and not removed, so the loops over all streams and groups still find valid
    // pointers.
    if (!settings_.OffersControlRate(Platform::ActiveLocale())) {
        // The control rate is the last stream row and its group box the last
        // control of the row below: hiding them leaves no gap to close.
        GroupBoxAutoRange->hide();
        StreamChecks[kWattStreamCount - 1]->hide();
        StreamPanels[kWattStreamCount - 1]->hide();
        MinEdits[kWattGroupControlRate]->hide();
        MaxEdits[kWattGroupControlRate]->hide();
        WaveLabels[kWattGroupControlRate]->hide();
    }
    ShowSettings();
}

void TWatt_Graph_frm::ShowPanel(int stream) {
    QFrame* panel = StreamPanels[static_cast<std::size_t>(stream)];
    QPalette p = panel->palette();
    // The colour comes from settings_ and not from the chart, so the panel also shows a choice
    // that has not been accepted yet.
    p.setColor(QPalette::Window, ToQColor(settings_.colors[static_cast<std::size_t>(stream)]));
    panel->setPalette(p);
}

void TWatt_Graph_frm::ShowSettings() {
    // While the flag is set ChkDataStreamClick ignores calls, so writing the controls cannot be
    // taken for a user's click. It has to be cleared on the way out, or the stream boxes would
    // stop reacting.
    updating_ = true;
    const TWattGraphSettings& s = settings_;
    for (int i = 0; i < kWattStreamCount; ++i) {
        StreamChecks[static_cast<std::size_t>(i)]->setChecked(
            s.checked[static_cast<std::size_t>(i)]);
        ShowPanel(i);
    }
    for (int g = 0; g < kWattGroupCount; ++g) {
        DialogControls::SetText(MinEdits[static_cast<std::size_t>(g)],
                                s.minText[static_cast<std::size_t>(g)]);
        DialogControls::SetText(MaxEdits[static_cast<std::size_t>(g)],
                                s.maxText[static_cast<std::size_t>(g)]);
        // Both edits of a group are locked together, either because the ranges are automatic or
        // because no shown stream of the group has an axis.
        MinEdits[static_cast<std::size_t>(g)]->setEnabled(
            s.rangeEnabled[static_cast<std::size_t>(g)]);
        MaxEdits[static_cast<std::size_t>(g)]->setEnabled(
            s.rangeEnabled[static_cast<std::size_t>(g)]);
    }
    CheckBoxAutoRange->setChecked(s.autoRange);
    BtnAdjustRange->setEnabled(s.adjustEnabled);
    CheckBoxControlRateStandard->setChecked(s.controlRateStandard);
    CheckBoxControlRateStandard->setEnabled(s.controlRateStandardEnabled);
    ChkIs3D->setChecked(s.is3D);
    DialogControls::SetText(EdtAngleJouge, s.angleJouge);
    DialogControls::SetText(EdtAngleSayu, s.angleSayu);
    EdtAngleJouge->setEnabled(s.anglesEnabled);
    EdtAngleSayu->setEnabled(s.anglesEnabled);
    // Any grid type other than 1 selects the first button, so one of the two is checked whatever
    // number the chart holds.
    MemoriTypes[s.gridType == 1 ? 1 : 0]->setChecked(true);
    for (int side = 0; side < 4; ++side) {
        DialogControls::SetText(PlotAreaEdits[static_cast<std::size_t>(side)],
                                s.plotAreaText[static_cast<std::size_t>(side)]);
    }
    DialogControls::SetText(EdtLeftAxisMargin, s.leftMarginText);
    DialogControls::SetText(EdtRightAxisMargin, s.rightMarginText);
    updating_ = false;
}

void TWatt_Graph_frm::ChkDataStreamClick(int stream) {
    if (updating_ || stream < 0 || stream >= kWattStreamCount) {
        return;
    }
    // The new state is stored first, because StreamClicked rebuilds the axes from the checked
    // array. If the chart has no axis left for another group it takes the tick back; its result is
    // not needed here, since ShowSettings then clears the box.
    settings_.checked[static_cast<std::size_t>(stream)] =
        StreamChecks[static_cast<std::size_t>(stream)]->isChecked();
    settings_.StreamClicked(stream);
    ShowSettings();
}

void TWatt_Graph_frm::PnlPVPowerClick(int stream) {
    // The picker works on a copy, so a cancelled choice changes nothing. A new colour affects
    // neither ranges nor axes, which is why one panel is repainted and not the whole form.
    TColor color = settings_.colors[static_cast<std::size_t>(stream)];
    if (PickColor && PickColor(color)) {
        settings_.SetStreamColor(stream, color);
        ShowPanel(stream);
    }
}

void TWatt_Graph_frm::BtnDefaultcolorClick() {
    settings_.DefaultColors();
    ShowSettings();
}

void TWatt_Graph_frm::BtnAdjustRangeClick() {
    // The button is enabled only while automatic ranges are off. It fits the ranges to the results
    // once, and the edits stay open for changes afterwards.
    settings_.AdjustRanges();
    ShowSettings();
}

void TWatt_Graph_frm::CheckBoxAutoRangeClick() {
    // AutoRangeClicked reads the field and not the check box, so the field must be set before the
    // call. Switching on recalculates the ranges; switching off keeps the current numbers and
    // unlocks the edits of groups with an axis.
    settings_.autoRange = CheckBoxAutoRange->isChecked();
    settings_.AutoRangeClicked();
    ShowSettings();
}

void TWatt_Graph_frm::CheckBoxControlRateStandardClick() {
    // Stored before the call because the recalculation reads it: it decides whether the control
    // rate axis ends at 110 or follows the power axis.
    settings_.controlRateStandard = CheckBoxControlRateStandard->isChecked();
    settings_.ControlRateStandardClicked();
    ShowSettings();
}

void TWatt_Graph_frm::ChkIs3DClick() {
    settings_.Is3DClicked(ChkIs3D->isChecked());
    ShowSettings();
}

void TWatt_Graph_frm::RGrpMemoriTypeClick() {
    // Both buttons arrive here, and the state of the second alone gives the type, because exactly
    // one of the pair is checked after a click.
    settings_.GridTypeClicked(MemoriTypes[1]->isChecked() ? 1 : 0);
    ShowSettings();
}

void TWatt_Graph_frm::BtnOpenClick() {
    std::string failure;
    if (!settings_.RestoreFactory(ProgramFolder(), &failure)) {
        Message::TErrorDialog().Show(failure);
    }
}

void TWatt_Graph_frm::BtnSaveClick() {
    // A form without a picker behaves like a cancelled dialog, as an empty std::function must not
    // be called.
    const std::string path = AskSavePath ? AskSavePath() : std::string();
    if (path.empty()) {
        return;
    }
    // Cleared first, so that an error left by an earlier call is not reported as the reason for
    // this save.
    errno = 0;
    if (!settings_.SaveKsk(path)) {
        // Copied at once, because building the message text and the dialog can itself change
        // errno.
        const int error = errno;
        Message::TErrorDialog().Show(
            Localisation::FormatText(Translation::Texts().Message.PlotFileNotWritten, path,
                                     Message::WriteFailureReason(error)));
    }
}

void TWatt_Graph_frm::BtnOKClick() {
    // A pending entry is taken first, as when the focus moves to OK.
    if (auto* edit = qobject_cast<QLineEdit*>(focusWidget())) {
        DialogControls::RunEditExit(edit);
    }
    // The margin texts are taken as they stand in the edits. Accept reads these two fields again
    // and places the extra axes from them.
    settings_.leftMarginText = DialogControls::Text(EdtLeftAxisMargin);
    settings_.rightMarginText = DialogControls::Text(EdtRightAxisMargin);
    // Accept rewrites the chart, the hidden streams and the automatic range flags, so it is
    // skipped when nothing differs. A form that was never shown has no set to compare with and
    // always accepts.
    if (!shownSettings_ || !settings_.SameControls(*shownSettings_)) {
        settings_.Accept();
    }
    accept();
}
