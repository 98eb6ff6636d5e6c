#include "weather/ui/framemeteodbselect.h"

#include "core/numformat.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/stdcontrols.h"
#include "localisation/ui/uifont.h"
#include "platform/locale.h"
#include "weather/meteodb.h"
#include "weather/ui/engineweather.h"
#include "yield/watt.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

const char* const kJapanRegions[11] = {"北海道", "東北北部", "東北南部", "関東", "中部", "北陸",
                                       "近畿",   "中国",     "四国",     "九州", "沖縄"};
const char* const kWorldNames[7] = {"", "NA", "SA", "EU", "Af", "As", "Oc"};
const char* const kWorldRegions[7] = {"",         "北アメリカ", "南アメリカ", "ヨーロッパ",
                                      "アフリカ", "アジア",     "オセアニア"};
// Places of the Japan regions on the map panel: column and row of a 4 x 4 grid.
const int kJapanPlace[11][2] = {{3, 0}, {3, 1}, {2, 1}, {3, 2}, {2, 2}, {1, 1},
                                {1, 2}, {0, 2}, {1, 3}, {0, 3}, {2, 3}};
const int kWorldPlace[7][2] = {{0, 0}, {0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}};

// "Text|*.ext|Text|*.ext" as Qt's "Text (*.ext);;Text (*.ext)".
QString QtFilter(const std::string& filter) {
    const QStringList parts = Q(filter).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString caption = parts[i];
        if (!caption.contains('(')) {
            caption += " (" + parts[i + 1] + ")";
        }
        out << caption;
    }
    return out.join(";;");
}

void SetItems(QComboBox* list, const std::vector<std::string>& items, int index) {
    QStringList texts;
    for (const std::string& item : items) {
        texts << Q(item);
    }
    QStringList current;
    for (int i = 0; i < list->count(); ++i) {
        current << list->itemText(i);
    }
    if (current != texts) {
        list->clear();
        list->addItems(texts);
    }
    list->setCurrentIndex(index);
}

void SetText(QLineEdit* edit, const std::string& text) {
    if (edit->text() != Q(text)) {
        edit->setText(Q(text));
    }
}

QComboBox* FrameList(QWidget* parent, const char* name, const QRect& geometry) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setGeometry(geometry);
    return list;
}

QLineEdit* PositionEdit(QWidget* parent, const char* name, int x, int y, int w, int maxLength) {
    QLineEdit* edit = DialogControls::MakeEdit(parent, name, x, y, w, maxLength);
    FilterEditKeys(edit, [](char c) {
        FilterDecimalKey(c);
        return c != 0;
    });
    return edit;
}

} // namespace

TMeteoDBSelectFrame::TMeteoDBSelectFrame(QWidget* owner, Twatt& watt, const Tsetubi& source)
    : QWidget(owner), watt_(watt), model_(source, EngineWeatherSettings(watt)) {
    setObjectName("MeteoDBSelectFrame");
    resize(516, 462);

    DB_Select_rdg = new TRadioGroup(this);
    DB_Select_rdg->setObjectName("DB_Select_rdg");
    DB_Select_rdg->setTitle(QString::fromUtf8("日射ﾃﾞｰﾀﾍﾞｰｽ選択"));
    DB_Select_rdg->setGeometry(0, 0, 516, 92);
    DB_Select_rdg->SetColumns(4);

    Metpv_edt = new TLabeledEdit(this);
    Metpv_edt->setObjectName("Metpv_edt");
    Metpv_edt->setGeometry(0, 116, 440, 21);
    Metpv_edt->SetLabelCaption(QString::fromUtf8("METPVﾃﾞｰﾀﾌｫﾙﾀﾞｰ"));
    See_ref_Btn = new QPushButton(QString::fromUtf8("参照"), this);
    See_ref_Btn->setObjectName("See_ref_Btn");
    See_ref_Btn->setGeometry(446, 115, 70, 23);
    PanelUserDb = new TPanel(this);
    PanelUserDb->setObjectName("PanelUserDb");
    PanelUserDb->setGeometry(0, 96, 440, 18);
    PanelUserDb->setFrameShape(QFrame::NoFrame);
    ButtonImport = new QPushButton(QString::fromUtf8("追加"), this);
    ButtonImport->setObjectName("ButtonImport");
    ButtonImport->setGeometry(446, 93, 70, 21);

    BuildRegionPanels();

    const int rx = 300;
    Kenmei_lbl = new QLabel(QString::fromUtf8("【県名】"), this);
    Kenmei_lbl->setObjectName("Kenmei_lbl");
    Kenmei_lbl->setGeometry(rx, 146, 200, 16);
    Kenmei_cmb = FrameList(this, "Kenmei_cmb", QRect(rx, 162, 216, 22));
    Titen_lbl = new QLabel(QString::fromUtf8("【地点】"), this);
    Titen_lbl->setObjectName("Titen_lbl");
    Titen_lbl->setGeometry(rx, 186, 200, 16);
    Titen_cmb = FrameList(this, "Titen_cmb", QRect(rx, 202, 216, 22));
    // Below the station: how far it lies from a site typed elsewhere, with
    // the offer to take its position.
    FarStation_lbl = new QLabel(this);
    FarStation_lbl->setObjectName("FarStation_lbl");
    FarStation_lbl->setWordWrap(true);
    FarStation_lbl->setTextFormat(Qt::RichText);
    FarStation_lbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FarStation_lbl->setGeometry(rx, 226, 216, 62);
    FarStation_lbl->hide();
    NoStations_lbl = new QLabel(this);
    NoStations_lbl->setObjectName("NoStations_lbl");
    NoStations_lbl->setWordWrap(true);
    NoStations_lbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    NoStations_lbl->setGeometry(rx, 164, 216, 70);
    NoStations_lbl->hide();
    Iiti_lbl = new QLabel(QString::fromUtf8("【位置】"), this);
    Iiti_lbl->setObjectName("Iiti_lbl");
    Iiti_lbl->setGeometry(rx, 290, 200, 16);
    CB_latitude = FrameList(this, "CB_latitude", QRect(rx, 306, 64, 22));
    Ido1_edt = PositionEdit(this, "Ido1_edt", rx + 70, 306, 50, 3);
    Ido2_edt = PositionEdit(this, "Ido2_edt", rx + 126, 306, 60, 4);
    CB_longitude = FrameList(this, "CB_longitude", QRect(rx, 330, 64, 22));
    Kdo1_edt = PositionEdit(this, "Kdo1_edt", rx + 70, 330, 50, 3);
    Kdo2_edt = PositionEdit(this, "Kdo2_edt", rx + 126, 330, 60, 4);
    Hanei_btn = new QPushButton(QString::fromUtf8("↑【位置】を反映"), this);
    Hanei_btn->setObjectName("Hanei_btn");
    Hanei_btn->setGeometry(rx, 354, 186, 25);

    Watt_Set_Jissoku_chk = new QCheckBox(QString::fromUtf8("測定日射強度を使用"), this);
    Watt_Set_Jissoku_chk->setObjectName("Watt_Set_Jissoku_chk");
    Watt_Set_Jissoku_chk->setGeometry(0, 360, 300, 20);
    Watt_Set_Jissoku_FileName_edt = new QLineEdit(this);
    Watt_Set_Jissoku_FileName_edt->setObjectName("Watt_Set_Jissoku_FileName_edt");
    Watt_Set_Jissoku_FileName_edt->setGeometry(0, 386, 440, 22);
    BtnRef = new QPushButton(QString::fromUtf8("参照"), this);
    // A frame's buttons never take Enter from the fields of the form that
    // holds it.
    for (QPushButton* b : {See_ref_Btn, ButtonImport, Hanei_btn, BtnRef}) {
        b->setAutoDefault(false);
    }
    BtnRef->setObjectName("BtnRef");
    BtnRef->setGeometry(446, 385, 70, 23);
    RGroup_Jissoku = new TRadioGroup(this);
    RGroup_Jissoku->setObjectName("RGroup_Jissoku");
    RGroup_Jissoku->setTitle(QStringLiteral("Irradiance Data"));
    RGroup_Jissoku->setGeometry(0, 414, 300, 48);
    RGroup_Jissoku->SetColumns(2);
    RGroup_Jissoku->SetItems({QStringLiteral("Plane of Array"), QStringLiteral("Horizontal")});

    ApplyUiFont(this);
    Translation::Translate("TMeteoDBSelectFrame", this);
    if (Platform::ActiveLocale() != "JPN") {
        for (QLabel* label : japanLabels) {
            QFont f = label->font();
            f.setPointSize(8);
            label->setFont(f);
        }
    }
    QStringList items;
    for (const std::string& item : model_.radioItems) {
        items << Q(item);
    }
    DB_Select_rdg->SetItems(items);
    for (int c = 0; c < 2; ++c) {
        QComboBox* list = c == 0 ? CB_latitude : CB_longitude;
        for (const std::string& item : model_.hemisphereItems[static_cast<std::size_t>(c)]) {
            list->addItem(Q(item));
        }
    }
    Refresh();

    DB_Select_rdg->OnClick = [this] {
        model_.SelectDatabase(DB_Select_rdg->ItemIndex());
        Refresh();
    };
    connect(Kenmei_cmb, &QComboBox::activated, this, [this](int index) {
        model_.SelectPrefecture(index);
        Refresh();
    });
    connect(Titen_cmb, &QComboBox::activated, this, [this](int index) {
        model_.SelectStation(index);
        Refresh();
    });
    const std::array<std::pair<QLineEdit*, QLineEdit*>, 2> edits = {std::pair{Ido1_edt, Ido2_edt},
                                                                    std::pair{Kdo1_edt, Kdo2_edt}};
    for (int c = 0; c < 2; ++c) {
        const auto coord = static_cast<Meteo::TMeteoDBSelection::TCoordinate>(c);
        QLineEdit* degrees = edits[static_cast<std::size_t>(c)].first;
        QLineEdit* minutes = edits[static_cast<std::size_t>(c)].second;
        connect(degrees, &QLineEdit::textEdited, this, [this, coord](const QString& text) {
            model_.SetDegreesText(coord, text.toStdString());
            Refresh();
        });
        connect(minutes, &QLineEdit::textEdited, this, [this, coord](const QString& text) {
            model_.SetMinutesText(coord, text.toStdString());
            Refresh();
        });
        connect(degrees, &QLineEdit::editingFinished, this, [this, coord] {
            if (!refreshing_) {
                model_.DegreeExit(coord);
                Refresh();
            }
        });
        connect(minutes, &QLineEdit::editingFinished, this, [this, coord] {
            if (!refreshing_) {
                model_.MinuteExit(coord);
                Refresh();
            }
        });
        connect(c == 0 ? CB_latitude : CB_longitude, &QComboBox::activated, this,
                [this, coord](int index) {
                    model_.SetHemisphere(coord, index);
                    Refresh();
                });
    }
    connect(FarStation_lbl, &QLabel::linkActivated, this, [this](const QString&) {
        model_.TakeStationPosition();
        Refresh();
    });
    connect(Hanei_btn, &QPushButton::clicked, this, [this] {
        model_.ReflectPosition();
        Refresh();
    });
    connect(See_ref_Btn, &QPushButton::clicked, this, [this] {
        const auto& t = *Translation::TransString().GetVesmiraIni();
        const QString folder = QFileDialog::getExistingDirectory(this, Q(t.Common.SelectDirectory),
                                                                 QStringLiteral("/"));
        if (!folder.isEmpty()) {
            model_.SetFolderText(folder.toStdString());
            model_.ApplyDataFolder();
            Refresh();
        }
    });
    // The rules hold the typed texts too, so that a refill shows them again.
    connect(Metpv_edt, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.SetFolderText(text.toStdString()); });
    connect(Watt_Set_Jissoku_FileName_edt, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.SetMeasuredText(text.toStdString()); });
    connect(Metpv_edt, &QLineEdit::editingFinished, this, [this] {
        if (!refreshing_) {
            model_.SetFolderText(Metpv_edt->text().toStdString());
            model_.ApplyDataFolder();
            Refresh();
        }
    });
    connect(Watt_Set_Jissoku_chk, &QCheckBox::clicked, this, [this](bool checked) {
        model_.SetMeasuredChecked(checked);
        Refresh();
    });
    connect(Watt_Set_Jissoku_FileName_edt, &QLineEdit::editingFinished, this, [this] {
        if (!refreshing_) {
            CheckMeasuredFileFromEdit();
        }
    });
    connect(BtnRef, &QPushButton::clicked, this, [this] {
        const auto& t = *Translation::TransString().GetVesmiraIni();
        std::string filter = t.FileType.CSV;
        if (Platform::ActiveLocale() == "JPN") {
            filter += "|HASP File(*.HAS)|*.has";
        }
        QFileDialog dialog(this);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters(QtFilter(filter).split(";;"));
        const QStringList filters = dialog.nameFilters();
        const int index = model_.fileFilterIndex - 1;
        if (index >= 0 && index < filters.size()) {
            dialog.selectNameFilter(filters[index]);
        }
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            Watt_Set_Jissoku_FileName_edt->setText(dialog.selectedFiles().first());
        }
        CheckMeasuredFileFromEdit();
    });
    RGroup_Jissoku->OnClick = [this] { model_.SetMeasuredKindIndex(RGroup_Jissoku->ItemIndex()); };
    connect(ButtonImport, &QPushButton::clicked, this, [] { Meteo::StartWeatherImportProgram(); });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s == Qt::ApplicationActive) {
            ReadPositionTexts();
            model_.Activate();
            Refresh();
        }
    });
}

void TMeteoDBSelectFrame::BuildRegionPanels() {
    const QRect map(0, 146, 292, 200);
    Pnl_JAPAN = new QWidget(this);
    Pnl_JAPAN->setObjectName("Pnl_JAPAN");
    Pnl_JAPAN->setGeometry(map);
    Pnl_WORLD = new QWidget(this);
    Pnl_WORLD->setObjectName("Pnl_WORLD");
    Pnl_WORLD->setGeometry(map);
    auto make = [this](QWidget* parent, const QString& panelName, const QString& labelName,
                       const char* text, int tag, const QRect& geometry, TPanel*& panel,
                       QLabel*& label) {
        panel = new TPanel(parent);
        panel->setObjectName(panelName);
        panel->setGeometry(geometry);
        panel->setProperty("Tag", tag);
        panel->setAutoFillBackground(true);
        panel->installEventFilter(this);
        label = new QLabel(QString::fromUtf8(text), panel);
        label->setObjectName(labelName);
        label->setAlignment(Qt::AlignCenter);
        // A name longer than its tile takes a second line.
        label->setWordWrap(true);
        label->setGeometry(2, 2, geometry.width() - 4, geometry.height() - 4);
        label->setProperty("Tag", tag);
        label->installEventFilter(this);
    };
    for (int r = 0; r < 11; ++r) {
        const QRect g(kJapanPlace[r][0] * 73, kJapanPlace[r][1] * 50, 70, 46);
        make(Pnl_JAPAN, QString("Tiiki_panel_%1").arg(r), QString("LabelTiiki%1").arg(r),
             kJapanRegions[r], r, g, japanPanels[static_cast<std::size_t>(r)],
             japanLabels[static_cast<std::size_t>(r)]);
    }
    for (int r = 1; r <= 6; ++r) {
        const QRect g(kWorldPlace[r][0] * 97, kWorldPlace[r][1] * 100, 94, 96);
        make(Pnl_WORLD, QString("Pnl_") + kWorldNames[r], QString("Label") + kWorldNames[r],
             kWorldRegions[r], r, g, worldPanels[static_cast<std::size_t>(r)],
             worldLabels[static_cast<std::size_t>(r)]);
    }
}

void TMeteoDBSelectFrame::ShowRegions() {
    const bool world = model_.worldVisible;
    auto show = [this](TPanel* panel, QLabel* label, bool highlighted) {
        QPalette p = panel->palette();
        p.setColor(QPalette::Window, highlighted ? palette().color(QPalette::ToolTipBase)
                                                 : QColor(0xC0, 0xDC, 0xC0)); // money green
        panel->setPalette(p);
        panel->setFrameShadow(highlighted ? QFrame::Sunken : QFrame::Raised);
        QPalette lp = label->palette();
        lp.setColor(QPalette::WindowText,
                    highlighted ? QColor(0, 102, 204) : palette().color(QPalette::WindowText));
        label->setPalette(lp);
        QFont f = label->font();
        f.setUnderline(highlighted);
        label->setFont(f);
        label->setCursor(highlighted ? Qt::PointingHandCursor : Qt::ArrowCursor);
    };
    for (int r = 0; r < 11; ++r) {
        show(japanPanels[static_cast<std::size_t>(r)], japanLabels[static_cast<std::size_t>(r)],
             !world && model_.japanVisible && model_.highlightedRegion == r);
    }
    for (int r = 1; r <= 6; ++r) {
        show(worldPanels[static_cast<std::size_t>(r)], worldLabels[static_cast<std::size_t>(r)],
             world && model_.highlightedRegion == r);
    }
}

void TMeteoDBSelectFrame::Refresh() {
    refreshing_ = true;
    DB_Select_rdg->SetItemIndex(model_.radioIndex);
    SetText(Metpv_edt, model_.folderText);
    Metpv_edt->SetLabelCaption(Q(model_.folderLabel));
    Metpv_edt->setVisible(model_.folderVisible);
    Metpv_edt->setEnabled(model_.folderEnabled);
    Metpv_edt->EditLabel()->setVisible(model_.folderVisible && model_.folderLabelVisible);
    See_ref_Btn->setVisible(model_.folderVisible);
    See_ref_Btn->setEnabled(model_.folderEnabled);
    PanelUserDb->setVisible(model_.userPanelVisible);
    PanelUserDb->SetCaption(Q(model_.userPanelText));
    ButtonImport->setVisible(model_.userPanelVisible);
    Pnl_JAPAN->setVisible(model_.japanVisible);
    Pnl_WORLD->setVisible(model_.worldVisible);
    ShowRegions();
    if (!model_.prefectureLabel.empty()) {
        Kenmei_lbl->setText(Q(model_.prefectureLabel));
    }
    SetItems(Kenmei_cmb, model_.prefectureItems, model_.prefectureIndex);
    SetItems(Titen_cmb, model_.stationItems, model_.stationIndex);
    ShowNoStations();
    ShowFarStation();
    const std::array<QComboBox*, 2> sides = {CB_latitude, CB_longitude};
    const std::array<QLineEdit*, 2> degrees = {Ido1_edt, Kdo1_edt};
    const std::array<QLineEdit*, 2> minutes = {Ido2_edt, Kdo2_edt};
    for (std::size_t c = 0; c < 2; ++c) {
        const auto& p = model_.position[c];
        sides[c]->setCurrentIndex(p.hemisphere);
        SetText(degrees[c], p.degrees);
        SetText(minutes[c], p.minutes);
        SetEditValidColor(degrees[c], !p.degreesYellow);
        SetEditValidColor(minutes[c], !p.minutesYellow);
    }
    Watt_Set_Jissoku_chk->setChecked(model_.measuredChecked);
    Watt_Set_Jissoku_chk->setEnabled(model_.measuredCheckEnabled);
    SetText(Watt_Set_Jissoku_FileName_edt, model_.measuredText);
    Watt_Set_Jissoku_FileName_edt->setEnabled(model_.measuredInputsEnabled);
    BtnRef->setEnabled(model_.measuredInputsEnabled);
    RGroup_Jissoku->setEnabled(model_.measuredKindEnabled);
    RGroup_Jissoku->SetItemIndex(model_.measuredKindIndex);
    refreshing_ = false;
}

void TMeteoDBSelectFrame::ShowNoStations() {
    // The notice takes the place of the two lists; it may grow over the map's
    // side but never under the position label below.
    const bool none = !model_.noStationsText.empty();
    Kenmei_cmb->setVisible(!none);
    Titen_lbl->setVisible(!none);
    Titen_cmb->setVisible(!none);
    NoStations_lbl->setVisible(none);
    if (!none) {
        return;
    }
    NoStations_lbl->setText(Q(model_.noStationsText));
    const int top = Kenmei_cmb->y();
    const int room = Iiti_lbl->y() - 4 - top;
    const int right = Kenmei_cmb->geometry().right();
    int width = Kenmei_cmb->width();
    while (NoStations_lbl->heightForWidth(width) > room && width + 24 <= right + 1) {
        width += 24;
    }
    NoStations_lbl->setGeometry(right + 1 - width, top, width,
                                std::min(room, NoStations_lbl->heightForWidth(width)));
    NoStations_lbl->raise();
}

void TMeteoDBSelectFrame::ShowFarStation() {
    const std::string notice = model_.FarStationNotice();
    FarStation_lbl->setVisible(!notice.empty() && model_.noStationsText.empty());
    if (notice.empty()) {
        FarStation_lbl->clear();
        return;
    }
    const auto& t = Translation::Texts().Zuzi_Setubi_Form;
    FarStation_lbl->setText(
        QStringLiteral("<span style=\"color:#b00000\">%1</span> <a href=\"take\">%2</a>")
            .arg(Q(notice).toHtmlEscaped(), Q(t.TakeStationPosition).toHtmlEscaped()));
    // The notice may grow over the map's side, never under the position label.
    const int top = Titen_cmb->geometry().bottom() + 2;
    const int room = Iiti_lbl->y() - 2 - top;
    const int right = Titen_cmb->geometry().right();
    int width = Titen_cmb->width();
    while (FarStation_lbl->heightForWidth(width) > room && width + 24 <= right + 1) {
        width += 24;
    }
    FarStation_lbl->setGeometry(right + 1 - width, top, width,
                                std::min(room, FarStation_lbl->heightForWidth(width)));
    FarStation_lbl->raise();
}

void TMeteoDBSelectFrame::ReadPositionTexts() {
    // Texts typed but not yet left stay what the edits show.
    model_.position[0].degrees = Ido1_edt->text().toStdString();
    model_.position[0].minutes = Ido2_edt->text().toStdString();
    model_.position[1].degrees = Kdo1_edt->text().toStdString();
    model_.position[1].minutes = Kdo2_edt->text().toStdString();
}

void TMeteoDBSelectFrame::CheckMeasuredFileFromEdit() {
    model_.SetMeasuredText(Watt_Set_Jissoku_FileName_edt->text().toStdString());
    model_.CheckMeasuredFile();
    Refresh();
}

bool TMeteoDBSelectFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const QVariant tag = watched->property("Tag");
        if (tag.isValid()) {
            const int region = tag.toInt();
            if (qobject_cast<QLabel*>(watched)) {
                model_.RegionLabelClick(region);
            } else {
                model_.SelectRegion(region);
            }
            Refresh();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TMeteoDBSelectFrame::LeaveInput(QWidget* input) {
    if (auto* line = qobject_cast<QLineEdit*>(input);
        line && (line == Ido1_edt || line == Ido2_edt || line == Kdo1_edt || line == Kdo2_edt ||
                 line == Metpv_edt || line == Watt_Set_Jissoku_FileName_edt)) {
        emit line->editingFinished();
    }
}

void TMeteoDBSelectFrame::OKBtnClick() {
    ReadPositionTexts();
    if (Watt_Set_Jissoku_chk->isChecked()) {
        model_.SetMeasuredText(Watt_Set_Jissoku_FileName_edt->text().toStdString());
    }
    model_.SetFolderText(Metpv_edt->text().toStdString());
    if (model_.OK()) {
        ApplyEngineWeatherSettings(model_.engine, watt_);
    }
    Refresh();
}
