/*
 * Shows a cost grid that lives elsewhere as a Qt table, keeping no cell text of its own: reads go
 * straight to the grid and edits go straight back into it. The grid reports its changes through
 * the OnChanged callback, which the constructor takes and the destructor clears, and the model
 * turns a report into a reset or into change signals. While setData writes, a flag silences that
 * callback, because setData announces the one changed cell itself.
 */
#include "economics/ui/initialcostgridmodel.h"

namespace GA = Economy::InitialCost::GridAccessor;

TInitialCostGridModel::TInitialCostGridModel(GA::TCostGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid) {
    // The callback compares with this count, so it has to be right before the first change
    // arrives.
    shownRows_ = rowCount();
    // Changed cells keep the view's current cell and open editors; only a
    // change of the row count resets the view.
    grid_.OnChanged = [this] {
        if (writing_) {
            return;
        }
        const int rows = rowCount();
        if (rows != shownRows_) {
            beginResetModel();
            shownRows_ = rows;
            endResetModel();
            return;
        }
        if (rows > 0) {
            emit dataChanged(index(0, 0), index(rows - 1, GA::kColumnCount - 1));
        }
        emit headerDataChanged(Qt::Horizontal, 0, GA::kColumnCount - 1);
    };
}

TInitialCostGridModel::~TInitialCostGridModel() {
    // The callback captures this model, and the grid lives on after it.
    grid_.OnChanged = nullptr;
}

int TInitialCostGridModel::rowCount(const QModelIndex& parent) const {
    // The header row is not counted: 5 grid rows give 4 model rows, and an empty grid gives 0
    // instead of -1.
    return parent.isValid() ? 0 : std::max(grid_.RowCount() - 1, 0);
}

int TInitialCostGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : GA::kColumnCount;
}

QVariant TInitialCostGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return QVariant();
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return QString::fromStdString(grid_.Cell(index.column(), GridRow(index)));
    case Qt::TextAlignmentRole:
        return static_cast<int>(
            Qt::AlignVCenter |
            (index.column() >= GA::PriceColumn ? Qt::AlignRight : Qt::AlignLeft));
    default:
        return QVariant();
    }
}

QVariant TInitialCostGridModel::headerData(int section, Qt::Orientation orientation,
                                           int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return QString::fromStdString(grid_.Cell(section, 0));
}

Qt::ItemFlags TInitialCostGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (GA::GetCellEditMode(grid_, GridRow(index), index.column()) == GA::GridEditor) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

bool TInitialCostGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Editability is asked again here, so a write from code obeys the same rule as the view's
    // editor.
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) {
        return false;
    }
    writing_ = true;
    grid_.SetCell(index.column(), GridRow(index), value.toString().toStdString());
    writing_ = false;
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}
