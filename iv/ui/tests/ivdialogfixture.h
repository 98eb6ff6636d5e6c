#pragma once
// Documents, databases and helpers of the I-V dialog tests.

#include "core/ui/tests/widgetdriver.h"
#include "iv/tests/ivdocument.h"
#include "model/pvmodule.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cstdlib>

namespace IvDialogTest {

// Saves the widget's picture into VSM_UI_GRAB_DIR when it is set.
inline QImage Grab(QWidget& w, const char* name) {
    const QImage image = w.grab().toImage();
    EXPECT_FALSE(image.isNull());
    if (const char* folder = std::getenv("VSM_UI_GRAB_DIR")) {
        image.save(QDir(folder).filePath(name));
    }
    return image;
}

// Types the text into the edit, then moves the focus to next (leaving it).
inline void TypeAndLeave(QLineEdit* edit, const QString& text, QWidget* next) {
    edit->setFocus();
    QApplication::processEvents();
    edit->selectAll();
    edit->insert(text);
    next->setFocus();
    QApplication::processEvents();
}

inline bool IsYellow(const QWidget* w) {
    return w->palette().color(QPalette::Base) == QColor(255, 255, 0);
}

// Two makers: "maker" with two models (the fitted module and a larger one),
// "other" with one.
inline Tpv Database() {
    Tpv db;
    Tpvmodule a = IvTest::FittedModule();
    Tpvmodule b = IvTest::FittedModule(43.2);
    b.Model = "model-big";
    b.CellCount = 72.0;
    b.Vpm = 34.4;
    b.Pmax = b.Vpm * b.Ipm;
    EXPECT_TRUE(b.FitDiodeParameters(true));
    Tpvmodule c = IvTest::FittedModule(30.0);
    c.Maker = "other";
    c.Model = "o-1";
    c.CellCount = 50.0;
    c.Vpm = 24.0;
    c.Pmax = c.Vpm * c.Ipm;
    EXPECT_TRUE(c.FitDiodeParameters(true));
    db.Modules = {a, b, c};
    db.RebuildMakers();
    return db;
}

// One inverter with the given strings of one array's cells; every position
// of a string up to its length has a cell.
struct TWiredDocument {
    explicit TWiredDocument(int strings, int series, int cells = -1) {
        const int n = cells < 0 ? strings * series : cells;
        std::vector<int> lengths;
        for (int s = 0, left = n; s < strings && left > 0; ++s, left -= series) {
            lengths.push_back(std::min(series, left));
        }
        Tpanel array = IvTest::WiredArray(IvTest::FittedModule(), n, IvTest::Strings(lengths));
        array.Name = "Array-1";
        document.AddObject(&array);
        IvTest::SizeCalculator(iv, document, 1, strings, series);
    }
    Tkage document;
    TIV iv;
};

} // namespace IvDialogTest
