/*
 * Builds a row of checkable tool buttons with icons cut from a picture strip on disk, and keeps
 * each icon in step with its button's checked state. The constructor loads the strip, creates the
 * buttons in list order and ties the group's toggle signal to SetPictures, so clicks and calls to
 * Press alike refresh the row. A button's position serves as its group id, its tag property and
 * the value that Press takes and Pressed returns.
 */
#include "roofplan/ui/roofshapebuttons.h"

#include "core/programstate.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QImage>
#include <QPixmap>
#include <QToolButton>

#include <filesystem>

namespace {
namespace roofshapebuttons_detail {

constexpr int kPictureSide = 32;
constexpr int kPictureCount = 20;

} // namespace roofshapebuttons_detail
} // namespace

std::vector<QPixmap> LoadRoofShapePictures() {
    const std::filesystem::path path =
        std::filesystem::path(ProgramFolder()) / "Images" / "RoofShapes.bmp";
    QImage strip;
    // A strip that loads but is smaller than 640 x 32 pixels is treated like one that does not
    // load, so the caller gets either all the pictures or none.
    if (!strip.load(QString::fromStdString(path.string())) ||
        strip.width() <
            roofshapebuttons_detail::kPictureSide * roofshapebuttons_detail::kPictureCount ||
        strip.height() < roofshapebuttons_detail::kPictureSide) {
        return {};
    }
    std::vector<QPixmap> pictures;
    for (int i = 0; i < roofshapebuttons_detail::kPictureCount; ++i) {
        // Picture i starts at x = 32 * i; picture 7, for example, covers columns 224 to 255.
        pictures.push_back(QPixmap::fromImage(strip.copy(i * roofshapebuttons_detail::kPictureSide,
                                                         0, roofshapebuttons_detail::kPictureSide,
                                                         roofshapebuttons_detail::kPictureSide)));
    }
    return pictures;
}

// The row is a child of parent and the buttons are children of the row, so Qt deletes them with
// parent, while the group goes with this object.
TRoofShapeButtons::TRoofShapeButtons(QWidget* parent, const char* rowName,
                                     std::initializer_list<TButton> buttons, int upFirst,
                                     int downFirst)
    : QObject(parent), row_(new QWidget(parent)), group_(new QButtonGroup(this)),
      pictures_(LoadRoofShapePictures()), upFirst_(upFirst), downFirst_(downFirst) {
    row_->setObjectName(QString::fromUtf8(rowName));
    auto* across = new QHBoxLayout(row_);
    across->setContentsMargins(0, 0, 0, 0);
    across->setSpacing(2);
    group_->setExclusive(true);
    int index = 0;
    for (const TButton& b : buttons) {
        auto* button = new QToolButton(row_);
        button->setObjectName(QString::fromUtf8(b.Name));
        button->setToolTip(QString::fromUtf8(b.Hint));
        button->setCheckable(true);
        button->setIconSize(
            QSize(roofshapebuttons_detail::kPictureSide, roofshapebuttons_detail::kPictureSide));
        button->setFixedSize(roofshapebuttons_detail::kPictureSide + 8,
                             roofshapebuttons_detail::kPictureSide + 8);
        button->setProperty("tag", index);
        group_->addButton(button, index);
        across->addWidget(button);
        buttons_.push_back(button);
        ++index;
    }
    across->addStretch(1);
    connect(group_, &QButtonGroup::buttonToggled, this, [this] { SetPictures(); });
    // No button has been toggled yet, so the raised pictures have to be set here once.
    SetPictures();
}

int TRoofShapeButtons::Pressed() const {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i]->isChecked()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void TRoofShapeButtons::Press(int index) {
    if (index >= 0 && index < static_cast<int>(buttons_.size())) {
        buttons_[static_cast<std::size_t>(index)]->setChecked(true);
    } else {
        // An exclusive group keeps one button down; lift it to raise them all.
        group_->setExclusive(false);
        for (QToolButton* button : buttons_) {
            button->setChecked(false);
        }
        // Turned on again so that the next click raises whichever button was down before.
        group_->setExclusive(true);
    }
    SetPictures();
}

void TRoofShapeButtons::EnableAll(bool enabled) {
    for (QToolButton* button : buttons_) {
        button->setEnabled(enabled);
    }
}

void TRoofShapeButtons::EnableOnlyPressed() {
    for (QToolButton* button : buttons_) {
        // With no button down this disables the whole row.
        button->setEnabled(button->isChecked());
    }
}

void TRoofShapeButtons::SetPictures() {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        // With upFirst 5 and downFirst 15, button 2 shows picture 7 while raised and picture 17
        // while down.
        const std::size_t picture = (buttons_[i]->isChecked() ? downFirst_ : upFirst_) + i;
        // False for every button when the strip gave no pictures; the icon is then left as it was.
        if (picture < pictures_.size()) {
            buttons_[i]->setIcon(QIcon(pictures_[picture]));
        }
    }
}
