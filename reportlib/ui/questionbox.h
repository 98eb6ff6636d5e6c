#pragma once
// The editor's questions as message boxes: Yes and No; a box closed without
// an answer cancels.

#include "reportlib/reporteditor.h"

class QWidget;

namespace Report::Ui {

class TQtQuestionBox : public Report::Custom::TQuestionBox {
public:
    explicit TQtQuestionBox(QWidget* parent = nullptr) : parent_(parent) {}
    int Ask(const std::string& text) override;
    // Yes alone; closing the box answers mrCancel.
    int Confirm(const std::string& text) override;
    // An error box with OK alone.
    void ShowError(const std::string& text) override;

private:
    QWidget* parent_;
};

// Whether the bytes are a recording that replays (the picture check of the editor).
bool RecordingLoads(std::string_view bytes);

// Gives the editor its Qt questions and picture check.
void UseQtServices(Report::Custom::TReportEditor& editor, TQtQuestionBox& questions);

} // namespace Report::Ui
