#pragma once
// The array list of the circuit configuration as a table model: one row per
// item of the list, one model column per column tag (so a column keeps its
// data wherever the header shows it), the texts computed on demand.

#include "electrical/circuitwork.h"

#include <QAbstractTableModel>

class TCircuitListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TCircuitListModel(QObject* parent, const TCircuitWork& work);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // After the rows changed order or count, or the wiring changed.
    void Reset();
    void Repaint();

private:
    const TCircuitWork& work_;
};
