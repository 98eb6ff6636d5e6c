#pragma once
// The series/parallel detail window of the circuit configuration: the
// module-count grid of stringgridfrm.h with the system values, one tab per
// inverter with its model, and the diagram of the selected inverter's
// strings drawn from the committed entries.

#include "electrical/stringdiagram.h"
#include "electrical/ui/stringgridfrm.h"

#include <string>
#include <vector>

class QScrollArea;
class QTabBar;
class TColorSetting;

class TFormStringDetail : public TStringCountGridDialog {
    Q_OBJECT
public:
    // colors may be nullptr: the scheme's defaults.
    TFormStringDetail(QWidget* owner, int stringCount, int maxSeries, int modules, int dummies,
                      TStringCounts& table, std::vector<std::string> modelNames,
                      const TColorSetting* colors);

    void TabControlChange();
    void UpdatePcsModel();
    void PaintDiagram(TCanvas& canvas) const;
    const StringDiagram::TLayout& Layout() const { return layout_; }

    QWidget* PanelSystemInfo;
    QLabel* LabelModuleCount;
    QLabel* LabelDummyCount;
    QLabel* LabelPcsCount;
    QLabel* LabelMaxParallel;
    QLabel* LabelMaxSerial;
    QLabel* LabelSumModule;
    QTabBar* TabControl;
    QLabel* LabelPcsModel;
    QScrollArea* ScrollBox;
    QWidget* PaintBox;

protected:
    void ShowSum(const std::string& text) override;
    void TableChanged() override;
    std::string CornerText() const override;

private:
    std::vector<std::string> modelNames_;
    StringDiagram::TLayout layout_;
    StringDiagram::TColors colors_;
};
