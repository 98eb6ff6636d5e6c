#pragma once
// The Qt view's side of the initial-cost rows: a table model over the plain
// grid of economics/initialcostgrid.h. Row 0 of that grid is the header, the
// item rows are the model's rows; cells the rows' kinds leave to the grid's
// own editor are editable; a change of the grid's row count resets the view,
// a change of its cells updates it.

#include "economics/initialcostgrid.h"

#include <QAbstractTableModel>

class TInitialCostGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The grid stays the caller's and must outlive the model.
    TInitialCostGridModel(Economy::InitialCost::GridAccessor::TCostGrid& grid,
                          QObject* parent = nullptr);
    ~TInitialCostGridModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The grid row of a model row and back.
    static int GridRow(const QModelIndex& index) { return index.row() + 1; }

private:
    Economy::InitialCost::GridAccessor::TCostGrid& grid_;
    bool writing_ = false;
    int shownRows_ = 0;
};
