/*
 * Passes requests on to the two objects it owns: values and their files go to the model, while
 * settings, texts and drawing go to the view. The forwarding methods test their pointer first,
 * which is what makes them answer false or 0 while nothing has been created. A view is built on a
 * plain pointer to the model and does not own it, so wherever either is replaced or destroyed the
 * view has to go first.
 */
#include "graphs/graphctrl.h"

#include "graphs/graphview3d.h"
#include "graphs/graphviewkasane.h"

// The explicit order is needed: members are destroyed in reverse order of declaration, which would
// take model_ before view_.
Tgraph_ctrl::~Tgraph_ctrl() {
    // The view works on the model: it goes first.
    view_.reset();
    model_.reset();
}

bool Tgraph_ctrl::Create() {
    // Assigning model_ destroys the old model, so the old view must be gone by then. A second call
    // discards the values and view settings held so far.
    view_.reset();
    model_ = std::make_unique<Tgraph_model>();
    view_ = std::make_unique<Tgraph_view>(model_.get());
    created_ = true;
    return true;
}

bool Tgraph_ctrl::Draw(TCanvas& canvas, int left, int top, int right, int bottom) {
    // False tells that there is no view yet; true does not report how the drawing went.
    if (!created_ || !view_) {
        return false;
    }
    view_->Draw(canvas, left, top, right, bottom);
    return true;
}

bool Tgraph_ctrl::SaveData() {
    return model_ && model_->Save();
}

bool Tgraph_ctrl::SaveDataAs(const std::string& path) {
    return model_ && model_->SaveFile(path);
}

bool Tgraph_ctrl::LoadData() {
    return model_ && model_->Load();
}

bool Tgraph_ctrl::LoadDataFrom(const std::string& path) {
    return model_ && model_->LoadFile(path);
}

bool Tgraph_ctrl::SetSeries(int jiku, int kei, const std::vector<double>& values) {
    return model_ && model_->SetValues(jiku, kei, values);
}

bool Tgraph_ctrl::SetXValues(const std::vector<double>& values) {
    return model_ && model_->SetXValues(values);
}

bool Tgraph_ctrl::ClearSeries() {
    return model_ && model_->ClearAll();
}

bool Tgraph_ctrl::ClearXValues() {
    return model_ && model_->ClearXValues();
}

bool Tgraph_ctrl::SaveSettings() {
    return view_ && view_->Save();
}

bool Tgraph_ctrl::SaveSettingsAs(const std::string& path) {
    return view_ && view_->SaveFile(path);
}

bool Tgraph_ctrl::LoadSettings() {
    return view_ && view_->Load();
}

bool Tgraph_ctrl::LoadSettingsFrom(const std::string& path) {
    return view_ && view_->LoadFile(path);
}

int Tgraph_ctrl::SetItemText(int item, const std::string& text) {
    return view_ ? view_->SetItemText(item, text) : 0;
}

bool Tgraph_ctrl::SetXLabels(const std::vector<std::string>& labels) {
    return view_ && view_->SetXLabels(labels);
}

bool Tgraph_ctrl::SetAxisTitle(int jiku, const std::string& text) {
    return view_ && view_->SetAxisTitle(jiku, text);
}

bool Tgraph_ctrl::SetXTitle(const std::string& text) {
    return view_ && view_->SetXTitle(text);
}

bool Tgraph_ctrl::SetAxisTitleColor(int jiku, TColor color) {
    return view_ && view_->SetAxisTitleColor(jiku, color);
}

bool Tgraph_ctrl::SetXTitleColor(TColor color) {
    if (!view_) {
        return false;
    }
    // The view's setter gives no result to pass on, so true means that a view was there.
    view_->SetXTitleColor(color);
    return true;
}

bool Tgraph_ctrl::SetAxisTitleSize(int jiku, int size) {
    return view_ && view_->SetAxisTitleSize(jiku, size);
}

bool Tgraph_ctrl::SetXTitleSize(int size) {
    if (!view_) {
        return false;
    }
    view_->SetXTitleSize(size);
    return true;
}

bool Tgraph_ctrl::SetAxisTitleFont(int jiku, std::string face) {
    return view_ && view_->SetAxisTitleFont(jiku, std::move(face));
}

bool Tgraph_ctrl::SetXTitleFont(std::string face) {
    return view_ && view_->SetXTitleFont(std::move(face));
}

int Tgraph_ctrl::DrawItem(TCanvas& canvas, int item) {
    return view_ ? view_->DrawItem(canvas, item) : 0;
}

bool Tgraph_ctrl::SetViewType(int kind) {
    if (!model_) {
        return false;
    }
    // The test of view_ lets a kind that is already current build its view when none exists.
    if (kind == viewType_ && view_) {
        return true;
    }
    // Settings of the old view that were not saved are lost here, so callers load them again for
    // the new one.
    view_.reset();
    switch (kind) {
    case GraphView3d:
        view_ = std::make_unique<Tgraph_view_3d>(model_.get());
        break;
    case GraphViewKasane:
        view_ = std::make_unique<Tgraph_view_kasane>(model_.get());
        break;
    default:
        view_ = std::make_unique<Tgraph_view>(model_.get());
        break;
    }
    // Keeps the number asked for, even an unknown one: kind 7 makes a plain view and ViewType()
    // answers 7, so a later request for kind 0 builds another plain view. Set after the view is
    // built, so a failed construction leaves the old kind.
    viewType_ = kind;
    return true;
}
