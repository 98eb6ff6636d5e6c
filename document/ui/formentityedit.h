#pragma once
// The base of the annotation entities' edit dialogs: a fixed frame with OK,
// Cancel and Delete at its bottom right. Delete closes with OK and marks the
// entity for deletion; GetEntity then answers null.

#include <QDialog>

class QPushButton;

namespace Zuzi {
class TEntity;
}

class TFormEntityEdit : public QDialog {
    Q_OBJECT
public:
    explicit TFormEntityEdit(QWidget* owner = nullptr);
    ~TFormEntityEdit() override;

    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonDelete;

    // The entity the dialog closed with (owned by the dialog); null after Delete.
    virtual Zuzi::TEntity* GetEntity() = 0;
    bool IsDeleteRequested() const { return deleteRequested_; }

    void ButtonDeleteClick();

private:
    bool deleteRequested_ = false;
};
