#pragma once
// The choice of the skyline object whose horizon the height adjustment uses.

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class TSkyline;

namespace Skyline {

class TFormSelectSkyline : public QDialog {
    Q_OBJECT
public:
    TFormSelectSkyline(QWidget* owner, const std::vector<std::string>& names);

    std::string GetSelectedName() const { return selected_; }
    void ButtonOKClick();

    QLabel* LabelDescription;
    QListWidget* ListBoxSelect;
    QPushButton* ButtonOK;
    QPushButton* ButtonCancel;

private:
    std::string selected_;
};

// True for a skyline object of exactly this name.
class TEqualName {
public:
    explicit TEqualName(std::string name) : name_(std::move(name)) {}
    bool operator()(const TSkyline* skyline) const;

private:
    std::string name_;
};

// Runs the dialog over the names of the skylines (an empty name an empty
// line); the chosen name, empty after Cancel.
std::string AskSkylineName(const std::vector<TSkyline*>& skylines);
// The first skyline of the chosen name; null after Cancel or for an empty
// name.
TSkyline* SelectSkyline(const std::vector<TSkyline*>& skylines);

} // namespace Skyline
