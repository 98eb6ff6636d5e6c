#include "sitetools/ui/formdraftpictureeditor.h"

#include "core/numformat.h"
#include "core/ui/bitmapviewer.h"
#include "core/ui/forminputvalue.h"
#include "core/unitconverter.h"
#include "document/kage.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString EditorQ(const std::string& text) {
    return QString::fromStdString(text);
}

void Colour(QLineEdit* edit, bool valid) {
    // Yellow while the text would be refused.
    edit->setStyleSheet(valid ? QString() : QString("QLineEdit { background-color: #ffff00; }"));
}

// The key filters of the edits; a refused key is dropped.
bool KeyAccepted(QLineEdit* edit, QObject* positionX, QObject* positionY, QObject* degree,
                 char key) {
    const auto& units = GlobalUnitConverter();
    if (edit == positionX || edit == positionY) {
        return units.IsMetric() ? units.IsSignedNumberKey(key) : units.IsSignedLengthKey(key);
    }
    if (edit == degree) {
        char k = key;
        return FilterNumericKey(k);
    }
    return units.IsNumberKey(key);
}

} // namespace

TFormDraftPictureEditor::TFormDraftPictureEditor(QWidget* owner) : QDialog(owner) {
    setObjectName("FormDraftPictureEditor");
    Viewer = new TdkFrameGdipBitmapViewer(this);
    Viewer->setObjectName("Viewer");
    Viewer->setMouseTracking(true);
    Viewer->SetDragThreshold(3.0);
    auto label = [this](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setObjectName(name);
        return l;
    };
    auto edit = [this](const char* name, int length) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setMaxLength(length);
        e->setAlignment(Qt::AlignRight);
        e->installEventFilter(this);
        return e;
    };
    LabelCoord = label("LabelCoord", "【座標(地図左下)】");
    LabelCoordX = label("LabelCoordX", "X:");
    LabelCoordY = label("LabelCoordY", "Y:");
    PositionX = edit("PositionX", 12);
    PositionY = edit("PositionY", 12);
    PositionXUnit = label("PositionXUnit", "m");
    PositionYUnit = label("PositionYUnit", "m");
    LabelMPP = label("LabelMPP", "【倍率】");
    MPP = edit("MPP", 12);
    MPPUnit = label("MPPUnit", "m/pix");
    LabelDegree = label("LabelDegree", "【方位】");
    Degree = edit("Degree", 10);
    DegreeUnit = label("DegreeUnit", "°");
    LabelAlpha = label("LabelAlpha", "【不透明度】");
    SpinEditAlpha = new QSpinBox(this);
    SpinEditAlpha->setObjectName("SpinEditAlpha");
    SpinEditAlpha->setRange(0, 100);
    SpinEditAlpha->setButtonSymbols(QAbstractSpinBox::NoButtons);
    SpinEditAlpha->setAlignment(Qt::AlignRight);
    LabelAlphaUnit = label("LabelAlphaUnit", "%");
    ButtonOk = new QPushButton("OK", this);
    ButtonOk->setObjectName("ButtonOk");
    ButtonCancel = new QPushButton("Cancel", this);
    ButtonCancel->setObjectName("ButtonCancel");
    // Enter in a field is OK, as the form has it; never Cancel.
    ButtonOk->setDefault(true);
    ButtonCancel->setAutoDefault(false);
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName("PopupMenu");
    auto action = [this](const char* name, const char* text) {
        auto* a = new QAction(QString::fromUtf8(text), this);
        a->setObjectName(name);
        return a;
    };
    ActionInputOrigin = action("ActionInputOrigin", "原点を入力");
    ActionInputScale = action("ActionInputScale", "縮尺の入力");
    ActionInputAzimuth = action("ActionInputAzimuth", "方位設定");
    ActionInputMeasure = action("ActionInputMeasure", "距離測定");
    ActionCancelInput = action("ActionCancelInput", "キャンセル");
    ActionInputCoord = action("ActionInputCoord", "座標を入力");

    auto* fields = new QGridLayout;
    fields->addWidget(LabelCoord, 0, 0, 1, 6);
    fields->addWidget(LabelCoordX, 1, 0);
    fields->addWidget(PositionX, 1, 1);
    fields->addWidget(PositionXUnit, 1, 2);
    fields->addWidget(LabelCoordY, 1, 3);
    fields->addWidget(PositionY, 1, 4);
    fields->addWidget(PositionYUnit, 1, 5);
    fields->addWidget(LabelMPP, 0, 6, 1, 2);
    fields->addWidget(MPP, 1, 6);
    fields->addWidget(MPPUnit, 1, 7);
    fields->addWidget(LabelDegree, 0, 8, 1, 2);
    fields->addWidget(Degree, 1, 8);
    fields->addWidget(DegreeUnit, 1, 9);
    fields->addWidget(LabelAlpha, 0, 10, 1, 2);
    fields->addWidget(SpinEditAlpha, 1, 10);
    fields->addWidget(LabelAlphaUnit, 1, 11);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Viewer, 1);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    Viewer->OnLeftClick = [this](QObject*, TMouseButton, TShiftState, int x, int y) {
        ViewerLeftClick(x, y);
    };
    Viewer->OnRightClick = [this](QObject*, TMouseButton, TShiftState, int x, int y) {
        ViewerRightClick(x, y);
    };
    // A left drag pans as a right drag does.
    Viewer->OnLeftDragging = [this](QObject* s, TShiftState shift, int x, int y, int dx, int dy) {
        Viewer->PanDragging(s, shift, x, y, dx, dy);
    };
    Viewer->OnMouseMove = [this](QObject* sender, TShiftState shift, int x, int y) {
        Viewer->FrameMouseMove(sender, shift, x, y);
        ViewerMouseMove(x, y, (shift & ssAlt) != 0, (shift & ssCtrl) != 0);
    };
    Viewer->OnAfterPaint = [this](QObject*) { PaintOverlay(); };
    Viewer->installEventFilter(this);

    connect(PositionX, &QLineEdit::editingFinished, this, [this] {
        if (updating_) {
            return;
        }
        model_.positionX = PositionX->text().toStdString();
        model_.PositionXExit();
        ShowTexts();
    });
    connect(PositionY, &QLineEdit::editingFinished, this, [this] {
        if (updating_) {
            return;
        }
        model_.positionY = PositionY->text().toStdString();
        model_.PositionYExit();
        ShowTexts();
    });
    connect(MPP, &QLineEdit::editingFinished, this, [this] {
        if (updating_) {
            return;
        }
        model_.mpp = MPP->text().toStdString();
        model_.MPPExit();
        ShowTexts();
    });
    connect(Degree, &QLineEdit::editingFinished, this, [this] {
        if (updating_) {
            return;
        }
        model_.degree = Degree->text().toStdString();
        model_.DegreeExit();
        ShowTexts();
    });
    for (QLineEdit* e : {PositionX, PositionY, MPP, Degree}) {
        connect(e, &QLineEdit::textChanged, this, [this] { CheckEdits(); });
    }
    connect(SpinEditAlpha, &QSpinBox::valueChanged, this, [this](int value) {
        if (updating_) {
            return;
        }
        model_.AlphaChange(value);
        Viewer->update();
    });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(ActionInputOrigin, &QAction::triggered, this, [this] {
        model_.positionX = PositionX->text().toStdString();
        model_.positionY = PositionY->text().toStdString();
        model_.StartOrigin();
        Viewer->update();
    });
    connect(ActionInputScale, &QAction::triggered, this, [this] {
        model_.StartScale();
        Viewer->update();
    });
    connect(ActionInputAzimuth, &QAction::triggered, this, [this] {
        model_.StartAzimuth();
        Viewer->update();
    });
    connect(ActionInputMeasure, &QAction::triggered, this, [this] {
        model_.StartMeasure();
        Viewer->update();
    });
    connect(ActionCancelInput, &QAction::triggered, this, [this] {
        model_.CancelInput();
        ShowTexts();
        Viewer->update();
    });

    AskDistance = []() -> std::optional<double> {
        const auto& t = Translation::Texts().FormDraftPictureEditor;
        double value = 10.0;
        if (!InputLengthValue(t.InputMsg7, t.InputMsg8, value, 0.0, 10000.0, 3)) {
            return std::nullopt;
        }
        return value;
    };

    setMinimumSize(574, 369);
    resize(574, 369);
    ApplyUiFont(this);
    Translation::Translate("TFormDraftPictureEditor", this);
    const bool metric = GlobalUnitConverter().IsMetric();
    PositionXUnit->setText(metric ? "m" : "");
    PositionYUnit->setText(metric ? "m" : "");
    MPPUnit->setText(metric ? "m/pix" : "ft/pix");
    model_.SetPicture(TDraftPicture());
    ShowTexts();
}

TFormDraftPictureEditor::~TFormDraftPictureEditor() = default;

void TFormDraftPictureEditor::SetPicture(const TDraftPicture* picture) {
    if (!picture) {
        return;
    }
    model_.SetPicture(*picture);
    Dvk::Gdip::TdkGdipBitmap bitmap;
    bitmap.LoadFromStream(picture->GetPng());
    Viewer->SetBitmap(bitmap);
    Viewer->GetBitmap()->RotateAt(0, 0, picture->GetAzimuth());
    Viewer->FitToWindow();
    setWindowTitle(EditorQ(picture->GetName()));
    ShowTexts();
}

void TFormDraftPictureEditor::ShowTexts() {
    updating_ = true;
    PositionX->setText(EditorQ(model_.positionX));
    PositionY->setText(EditorQ(model_.positionY));
    MPP->setText(EditorQ(model_.mpp));
    Degree->setText(EditorQ(model_.degree));
    SpinEditAlpha->setValue(model_.alpha);
    updating_ = false;
    CheckEdits();
    Viewer->update();
}

void TFormDraftPictureEditor::CheckEdits() {
    Colour(PositionX, TDraftPictureEditorModel::PositionValid(PositionX->text().toStdString()));
    Colour(PositionY, TDraftPictureEditorModel::PositionValid(PositionY->text().toStdString()));
    Colour(MPP, TDraftPictureEditorModel::MPPValid(MPP->text().toStdString()));
    Colour(Degree, TDraftPictureEditorModel::DegreeValid(Degree->text().toStdString()));
}

void TFormDraftPictureEditor::ButtonOkClick() {
    model_.positionX = PositionX->text().toStdString();
    model_.positionY = PositionY->text().toStdString();
    model_.mpp = MPP->text().toStdString();
    model_.degree = Degree->text().toStdString();
    model_.alpha = SpinEditAlpha->value();
    model_.ApplyEdits();
    accept();
}

TPoint2 TFormDraftPictureEditor::ScreenToPixel(int x, int y) const {
    return Viewer->GetBitmap()->WorldToPixel(x, y);
}

TPoint2 TFormDraftPictureEditor::PixelToScreen(const TPoint2& pixel) const {
    return Viewer->GetBitmap()->PixelToWorld(pixel.x, pixel.y);
}

void TFormDraftPictureEditor::ViewerLeftClick(int x, int y) {
    if (model_.Click(ScreenToPixel(x, y))) {
        model_.ScaleDistance(AskDistance ? AskDistance() : std::nullopt);
    }
    ShowTexts();
}

void TFormDraftPictureEditor::BuildPopupMenu() {
    PopupMenu->clear();
    if (model_.Mode() == TDraftPictureEditorModel::kNone) {
        PopupMenu->addAction(ActionInputScale);
        PopupMenu->addAction(ActionInputAzimuth);
        PopupMenu->addAction(ActionInputOrigin);
        PopupMenu->addAction(ActionInputMeasure);
    } else {
        PopupMenu->addAction(ActionCancelInput);
    }
}

void TFormDraftPictureEditor::ViewerRightClick(int x, int y) {
    BuildPopupMenu();
    PopupMenu->popup(Viewer->mapToGlobal(QPoint(x, y)));
}

void TFormDraftPictureEditor::ViewerMouseMove(int x, int y, bool alt, bool ctrl) {
    model_.SetSnapFromKeys(alt, ctrl);
    model_.MouseMove(ScreenToPixel(x, y));
    cursorInside_ = Viewer->rect().contains(x, y);
    if (model_.Mode() == TDraftPictureEditorModel::kOrigin) {
        updating_ = true;
        PositionX->setText(EditorQ(model_.positionX));
        PositionY->setText(EditorQ(model_.positionY));
        updating_ = false;
    }
    ShowReadOut(x, y);
    Viewer->update();
}

void TFormDraftPictureEditor::ShowReadOut(int x, int y) {
    if (!cursorInside_) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(Viewer->mapToGlobal(QPoint(x + 16, y + 16)), EditorQ(model_.ReadOut()), Viewer);
}

bool TFormDraftPictureEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Viewer && event->type() == QEvent::Leave) {
        cursorInside_ = false;
        model_.cursor.reset();
        QToolTip::hideText();
        Viewer->update();
    }
    if (event->type() == QEvent::KeyPress) {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (edit && text.size() == 1 && text[0].unicode() >= 0x20 && text[0].unicode() < 0x7f &&
            !KeyAccepted(edit, PositionX, PositionY, Degree, static_cast<char>(text[0].unicode()))) {
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormDraftPictureEditor::PaintOverlay() {
    QPainter* painter = Viewer->GetDrawPainter();
    const TDraftPicture& picture = model_.Picture();
    if (!painter || picture.IsEmpty()) {
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    const QRectF client = Viewer->rect();
    const double reach = std::hypot(client.width(), client.height()) * 2.0;
    // The world axes through the world origin.
    const TPoint2 s = PixelToScreen(picture.ModelToPixel(TPoint2(0, 0)));
    const TPoint2 ex = PixelToScreen(picture.ModelToPixel(TPoint2(1, 0)));
    const TPoint2 ey = PixelToScreen(picture.ModelToPixel(TPoint2(0, 1)));
    auto axis = [&](const TPoint2& to, const QColor& colour) {
        const double dx = to.x - s.x, dy = to.y - s.y, n = std::hypot(dx, dy);
        if (n <= 0 || !std::isfinite(n)) {
            return;
        }
        painter->setPen(QPen(colour, 1));
        painter->drawLine(QPointF(s.x - dx / n * reach, s.y - dy / n * reach),
                          QPointF(s.x + dx / n * reach, s.y + dy / n * reach));
    };
    axis(ex, Qt::red);
    axis(ey, Qt::blue);
    // World coordinates of the corners, over the picture near each corner.
    const double w = picture.GetPixelWidth(), h = picture.GetPixelHeight();
    const TPoint2 corners[4] = {PixelToScreen(TPoint2(0, 0)), PixelToScreen(TPoint2(w, 0)),
                                PixelToScreen(TPoint2(w, h)), PixelToScreen(TPoint2(0, h))};
    const std::vector<std::string> labels = model_.CornerLabels();
    const QFontMetrics metrics(painter->font());
    for (int i = 0; i < 4; ++i) {
        const TPoint2& own = corners[i];
        const TPoint2& opposite = corners[(i + 2) % 4];
        const QPointF at(opposite.x + (own.x - opposite.x) * 0.98,
                         opposite.y + (own.y - opposite.y) * 0.98);
        const QString text = EditorQ(labels[static_cast<size_t>(i)]);
        QRectF box(0, 0, metrics.horizontalAdvance(text) + 4, metrics.height());
        const bool right = own.x > opposite.x;
        box.moveTop(at.y() - box.height() / 2);
        if (right) {
            box.moveRight(at.x());
        } else {
            box.moveLeft(at.x());
        }
        painter->fillRect(box, Qt::black);
        painter->setPen(Qt::white);
        painter->drawText(box, Qt::AlignCenter, text);
    }
    // The input's rubber lines and the cursor's pixel cell.
    if (model_.cursor && cursorInside_) {
        const TPoint2 c = PixelToScreen(*model_.cursor);
        const std::vector<TPoint2>& points = model_.Points();
        painter->setPen(QPen(Qt::white, 3));
        if (!points.empty()) {
            const TPoint2 a = PixelToScreen(points.front());
            switch (model_.Mode()) {
            case TDraftPictureEditorModel::kScale:
            case TDraftPictureEditorModel::kAzimuth:
                painter->drawLine(QPointF(a.x, a.y), QPointF(c.x, c.y));
                break;
            case TDraftPictureEditorModel::kMeasure: {
                painter->setPen(QPen(Qt::white, 1));
                const double r = std::hypot(c.x - a.x, c.y - a.y);
                painter->drawEllipse(QPointF(a.x, a.y), r, r);
                painter->drawLine(QPointF(a.x, a.y), QPointF(c.x, c.y));
                painter->setPen(QPen(Qt::white, 3));
                break;
            }
            default:
                break;
            }
        }
        const double fx = std::floor(model_.cursor->x), fy = std::floor(model_.cursor->y);
        const TPoint2 cell[4] = {PixelToScreen(TPoint2(fx, fy)), PixelToScreen(TPoint2(fx + 1, fy)),
                                 PixelToScreen(TPoint2(fx + 1, fy + 1)),
                                 PixelToScreen(TPoint2(fx, fy + 1))};
        QPolygonF outline;
        for (const TPoint2& p : cell) {
            outline << QPointF(p.x, p.y);
        }
        painter->drawPolygon(outline);
        painter->drawEllipse(QPointF(c.x, c.y), 1.0, 1.0);
    }
    painter->restore();
}

void InstallDraftPictureEditor(Tkage& document, QWidget* owner) {
    document.PictureEditor = [owner](TDraftPicture& working) {
        TFormDraftPictureEditor dialog(owner);
        dialog.SetPicture(&working);
        const int result = dialog.exec();
        if (result == QDialog::Accepted) {
            working.Assign(*dialog.GetPicture());
            return 1;
        }
        return 2;
    };
}
