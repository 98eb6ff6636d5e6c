/*
 * Serves the circuit's array list to a table view straight from a TCircuitWork held by reference,
 * so that object must outlive the model. Cells and captions are computed per request through
 * CircuitColumns, and header and cells share one alignment rule. Nothing here notices changes in
 * the list: whoever alters it has to call Reset or Repaint.
 */
#include "electrical/ui/circuitlistmodel.h"

TCircuitListModel::TCircuitListModel(QObject* parent, const TCircuitWork& work)
    : QAbstractTableModel(parent), work_(work) {}

int TCircuitListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : work_.List.Count();
}

int TCircuitListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : CircuitColumns::kColumnCount;
}

QVariant TCircuitListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= work_.List.Count()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return QString::fromStdString(CircuitColumns::CellText(index.column(), work_.Columns(),
                                                               work_.List.Item(index.row()).Panel));
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(
            Qt::AlignVCenter |
            (CircuitColumns::IsRightAligned(index.column()) ? Qt::AlignRight : Qt::AlignLeft));
    }
    return {};
}

QVariant TCircuitListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return QString::fromStdString(CircuitColumns::ColumnCaption(section));
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(
            Qt::AlignVCenter |
            (CircuitColumns::IsRightAligned(section) ? Qt::AlignRight : Qt::AlignLeft));
    }
    return {};
}

void TCircuitListModel::Reset() {
    // The empty pair is enough: the rows live in work_, and views drop their selection and ask for
    // the counts again.
    beginResetModel();
    endResetModel();
}

void TCircuitListModel::Repaint() {
    // An empty list has no valid corner cells to report. With 3 rows the range ends at row 2.
    if (rowCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
}
