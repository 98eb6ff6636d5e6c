#pragma once
// The data half of the model-view charts: a fixed grid of 8 axes (jiku) by 5
// series (kei), each series a list of values with a used flag, and one list of
// x values shared by every series (empty when the views place points by their
// index). The views only read it. Every operation checks its axis (0..7) and
// series (0..4): outside them it changes nothing and gives false, 0.0 or null.
//
// The values can be stored in an INI file, one section per series named
// "<axis>JIKU\<series>KEI" with the keys "0", "1", ... in order; a save leaves
// sections of other names (the view's settings in the same file) as they are.

#include "platform/ini.h"

#include <memory>
#include <string>
#include <vector>

constexpr int kGraphJikuCount = 8;
constexpr int kGraphKeiCount = 5;

// The value lists of one axis, and the axis list; the model owns both, and
// their elements live as long as the model.
using Type_model_keiretsu = std::vector<std::unique_ptr<std::vector<double>>>;
using Type_model_jiku = std::vector<std::unique_ptr<Type_model_keiretsu>>;

// The section of one series' values: "0JIKU\0KEI" .. "7JIKU\4KEI".
std::string GraphModelSection(int jiku, int kei);

class Tgraph_model {
public:
    Tgraph_model();
    virtual ~Tgraph_model() = default;
    Tgraph_model(const Tgraph_model&) = delete;
    Tgraph_model& operator=(const Tgraph_model&) = delete;

    // LoadFile and SaveFile of file_name.
    virtual bool Load();
    // Replaces every series by the file's: false and nothing changed for an
    // empty path; a missing file leaves the model empty (true).
    virtual bool LoadFile(const std::string& path);
    virtual bool SetValues(int jiku, int kei, const std::vector<double>& values);
    virtual bool Save();
    // Writes every series into the file, through a temporary file beside it.
    // False for an empty path, for an existing file that cannot be read (its
    // other sections would be lost) and when the file cannot be written.
    virtual bool SaveFile(const std::string& path);
    virtual bool AddValue(int jiku, int kei, double value);
    // Empties every series and clears every used flag; the x values stay.
    virtual bool ClearAll();
    // Over the used series of the axis, starting from 0.0 and 9999999.9.
    virtual double GetMaxValue(int jiku);
    virtual double GetMinValue(int jiku);
    virtual bool IsJikuUsed(int jiku);
    virtual bool IsKeiUsed(int jiku, int kei);
    // The flag alone; the values stay.
    virtual bool SetKeiUsed(int jiku, int kei, bool used);
    virtual std::vector<double>* GetKei(int jiku, int kei);
    virtual Type_model_keiretsu* GetJiku(int jiku);
    virtual Type_model_jiku* GetJikuList();
    virtual std::vector<double>* GetXValues();
    virtual bool SetXValues(const std::vector<double>& values);
    virtual bool ClearXValues();

    // The values' sections read from and written into a parsed file (what
    // LoadFile and SaveFile do between opening and writing it).
    void LoadFrom(const Platform::Ini::TProfile& ini);
    void SaveTo(Platform::Ini::TProfile& ini);

    // The file of Load and Save; no operation of the model sets it.
    std::string file_name;

private:
    std::unique_ptr<Type_model_jiku> jiku_;
    std::vector<std::vector<bool>> used_;
    std::vector<double> xValues_;
};
