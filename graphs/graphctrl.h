#pragma once
// The front of the model-view charts: a controller owns one graph model and
// one view on it, plain (kind 0), 3D (1) or overlapped bars (2). Callers
// create it, choose the view kind, load the view's settings, fill the series
// and draw, all through the controller; changing the kind replaces only the
// view, the model and its series stay.
//
// Every operation needs Create first; before it each gives false (or 0) and
// does nothing.

#include "core/canvas.h"
#include "core/color.h"
#include "graphs/graphmodel.h"
#include "graphs/graphview.h"

#include <memory>
#include <string>
#include <vector>

// View kinds of SetViewType; any other value makes a plain view.
enum GraphViewType : int {
    GraphViewPlain = 0,
    GraphView3d = 1,
    GraphViewKasane = 2,
};

class Tgraph_ctrl {
public:
    Tgraph_ctrl() = default;
    virtual ~Tgraph_ctrl();
    Tgraph_ctrl(const Tgraph_ctrl&) = delete;
    Tgraph_ctrl& operator=(const Tgraph_ctrl&) = delete;

    // A new model and a plain view on it; the view kind stays -1, so the
    // first SetViewType replaces the view whatever kind it asks for. True.
    virtual bool Create();
    virtual bool Draw(TCanvas& canvas, int left, int top, int right, int bottom);
    // The model's values in its own file, or in the named one.
    virtual bool SaveData();
    virtual bool SaveDataAs(const std::string& path);
    virtual bool LoadData();
    virtual bool LoadDataFrom(const std::string& path);
    // Replaces the series' values and marks it shown.
    virtual bool SetSeries(int jiku, int kei, const std::vector<double>& values);
    virtual bool SetXValues(const std::vector<double>& values);
    // Every series emptied and marked not shown; the x values stay.
    virtual bool ClearSeries();
    virtual bool ClearXValues();
    // The view's settings in its own file, or in the named one.
    virtual bool SaveSettings();
    virtual bool SaveSettingsAs(const std::string& path);
    virtual bool LoadSettings();
    virtual bool LoadSettingsFrom(const std::string& path);
    virtual int SetItemText(int item, const std::string& text);
    virtual bool SetXLabels(const std::vector<std::string>& labels);
    virtual bool SetAxisTitle(int jiku, const std::string& text);
    virtual bool SetXTitle(const std::string& text);
    virtual bool SetAxisTitleColor(int jiku, TColor color);
    virtual bool SetXTitleColor(TColor color);
    virtual bool SetAxisTitleSize(int jiku, int size);
    virtual bool SetXTitleSize(int size);
    virtual bool SetAxisTitleFont(int jiku, std::string face);
    virtual bool SetXTitleFont(std::string face);
    virtual int DrawItem(TCanvas& canvas, int item);
    // The same kind as the current one keeps the view and its settings;
    // another replaces it by a new view of that kind on the same model.
    virtual bool SetViewType(int kind);

    int ViewType() const { return viewType_; }
    bool IsCreated() const { return created_; }
    // Null before Create.
    Tgraph_view* View() const { return view_.get(); }
    Tgraph_model* Model() const { return model_.get(); }

protected:
    int viewType_ = -1;
    std::unique_ptr<Tgraph_view> view_;
    std::unique_ptr<Tgraph_model> model_;
    bool created_ = false;
};
