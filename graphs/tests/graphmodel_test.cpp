/*
 * Checks the store behind the graphs, a fixed grid of 8 axes with 5 series each plus one list of x
 * values, and its ini file form. The in-memory tests cover the used flags, the maximum and minimum
 * over used series, and indexes outside the grid. The file tests write raw bytes or save a model,
 * then compare the loaded series or the exact file text. Loading replaces the series but leaves
 * the x values alone, and saving replaces the series sections but keeps the other ones. A random
 * round trip at the end checks that finite values survive bit for bit.
 */
#include "graphs/graphmodel.h"

#include "platform/files.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <unistd.h>

namespace graphs_graphmodel_test_file {

namespace {

namespace fs = std::filesystem;

// What the minimum of an axis without used series comes out as: the start value of the search,
// which no value has lowered.
constexpr double kNoMinimum = 9999999.9;

// Gives each file test a directory of its own. The process id and the test name in the path keep
// tests that run at the same time apart, and the directory goes away with all its content
// afterwards.
class GraphModelFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("vsm_graphmodel_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        path_ = (dir_ / "graph.ini").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    void WriteRaw(const std::string& bytes) const {
        // Binary mode keeps the \r\n line ends as given. The stream is a temporary, so it is
        // flushed and closed at the end of this statement, before a test loads the file.
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    std::string ReadRaw() const {
        std::string bytes;
        Platform::Files::ReadWholeFile(path_, bytes);
        return bytes;
    }

    fs::path dir_;
    std::string path_;
};

// Every series' values and used flag, and the x values: what "unchanged" compares.
struct TModelState {
    std::vector<std::vector<double>> values;
    std::vector<bool> used;
    std::vector<double> x;
    bool operator==(const TModelState&) const = default;
};

// Copies the whole grid, axis by axis, so series k of axis j is entry j * 5 + k. Because these are
// copies, later changes to the model do not reach an earlier snapshot.
TModelState StateOf(Tgraph_model& m) {
    TModelState s;
    for (int j = 0; j < kGraphJikuCount; ++j) {
        for (int k = 0; k < kGraphKeiCount; ++k) {
            s.values.push_back(*m.GetKei(j, k));
            s.used.push_back(m.IsKeiUsed(j, k));
        }
    }
    s.x = *m.GetXValues();
    return s;
}

// One row of the table test: act changes a new model, check then looks at the result. Both may
// hold expectations, and name shows up in the message when one fails.
struct TModelCase {
    const char* name;
    std::function<void(Tgraph_model&)> act;
    std::function<void(Tgraph_model&)> check;
};

TEST(GraphModel, Cases) {
    const TModelCase cases[] = {
        {"new model", [](Tgraph_model&) {},
         [](Tgraph_model& m) {
             for (int j = 0; j < kGraphJikuCount; ++j) {
                 EXPECT_FALSE(m.IsJikuUsed(j));
                 EXPECT_EQ(m.GetMaxValue(j), 0.0);
                 EXPECT_EQ(m.GetMinValue(j), kNoMinimum);
                 // A failed ASSERT leaves only this lambda, not the test, so the remaining cases
                 // still run. It also guards the indexing by k below.
                 ASSERT_EQ(m.GetJiku(j)->size(), 5u);
                 for (int k = 0; k < kGraphKeiCount; ++k) {
                     EXPECT_FALSE(m.IsKeiUsed(j, k));
                     EXPECT_TRUE(m.GetKei(j, k)->empty());
                     // The same object, not an equal copy: the axis' list and the direct getter
                     // lead to one series.
                     EXPECT_EQ(m.GetKei(j, k), (*m.GetJiku(j))[k].get());
                 }
             }
             EXPECT_EQ(m.GetJikuList()->size(), 8u);
             EXPECT_TRUE(m.GetXValues()->empty());
         }},
        {"AddValue(3, 2, -5.0)", [](Tgraph_model& m) { EXPECT_TRUE(m.AddValue(3, 2, -5.0)); },
         [](Tgraph_model& m) {
             EXPECT_TRUE(m.IsKeiUsed(3, 2));
             EXPECT_TRUE(m.IsJikuUsed(3));
             EXPECT_FALSE(m.IsJikuUsed(2));
             // The search for the maximum starts at 0.0, so an axis holding only -5.0 has maximum
             // 0.0 but minimum -5.0.
             EXPECT_EQ(m.GetMaxValue(3), 0.0);
             EXPECT_EQ(m.GetMinValue(3), -5.0);
         }},
        {"SetKeiUsed(3, 2, false) keeps the value",
         [](Tgraph_model& m) {
             m.AddValue(3, 2, -5.0);
             // This has to follow AddValue, which switches the series on. Switching it off hides
             // the value from the axis' maximum and minimum without erasing it.
             EXPECT_TRUE(m.SetKeiUsed(3, 2, false));
         },
         [](Tgraph_model& m) {
             EXPECT_EQ(*m.GetKei(3, 2), std::vector<double>{-5.0});
             EXPECT_FALSE(m.IsJikuUsed(3));
             EXPECT_EQ(m.GetMinValue(3), kNoMinimum);
             EXPECT_EQ(m.GetMaxValue(3), 0.0);
         }},
        {"max and min over used series only",
         [](Tgraph_model& m) {
             m.SetValues(1, 0, {3.0, 7.5, -2.0});
             // The 12.0 would be the axis' maximum if the unused series were counted; 7.5 from
             // series 0 is expected instead.
             m.SetValues(1, 4, {12.0});
             m.SetKeiUsed(1, 4, false);
             m.SetValues(2, 0, {-4.0, -1.0});
         },
         [](Tgraph_model& m) {
             EXPECT_EQ(m.GetMaxValue(1), 7.5);
             EXPECT_EQ(m.GetMinValue(1), -2.0);
             EXPECT_EQ(m.GetMaxValue(2), 0.0); // never below the start
         }},
        {"SetValues replaces the series",
         [](Tgraph_model& m) {
             m.AddValue(0, 1, 9.0);
             m.SetValues(0, 1, {1.0, 2.0});
         },
         [](Tgraph_model& m) {
             EXPECT_EQ(*m.GetKei(0, 1), (std::vector<double>{1.0, 2.0}));
         }},
        {"ClearAll keeps the x values",
         [](Tgraph_model& m) {
             m.SetXValues({0.5, 1.5});
             // Axis 7, series 4 is the last cell of the grid, so a clear that stopped short would
             // leave it filled.
             m.SetValues(7, 4, {1.0});
             EXPECT_TRUE(m.ClearAll());
         },
         [](Tgraph_model& m) {
             EXPECT_EQ(*m.GetXValues(), (std::vector<double>{0.5, 1.5}));
             EXPECT_TRUE(m.GetKei(7, 4)->empty());
             EXPECT_FALSE(m.IsKeiUsed(7, 4));
         }},
        {"ClearXValues keeps the series",
         [](Tgraph_model& m) {
             m.SetXValues({0.5});
             m.SetValues(7, 4, {1.0});
             EXPECT_TRUE(m.ClearXValues());
         },
         [](Tgraph_model& m) {
             EXPECT_TRUE(m.GetXValues()->empty());
             EXPECT_EQ(*m.GetKei(7, 4), std::vector<double>{1.0});
             EXPECT_TRUE(m.IsKeiUsed(7, 4));
         }},
    };
    for (const TModelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model for each case, so no case depends on the ones before it.
        Tgraph_model model;
        c.act(model);
        c.check(model);
    }
}

TEST(GraphModel, IndexesOutsideTheGridChangeNothing) {
    Tgraph_model model;
    model.SetValues(0, 0, {4.0});
    model.SetXValues({1.0});
    // Taken with a series and an x value present, so that both an added and a lost value would
    // show.
    const TModelState before = StateOf(model);
    // The pairs 8, 0 and 0, 5 are the first steps past each end; the others are negative, wrong in
    // both places or far outside.
    const std::pair<int, int> bad[] = {{8, 0}, {0, 5}, {-1, 0}, {0, -1}, {8, 5}, {-7, 99}};
    for (const auto& [j, k] : bad) {
        SCOPED_TRACE(testing::Message() << j << ", " << k);
        EXPECT_FALSE(model.AddValue(j, k, 1.0));
        EXPECT_FALSE(model.SetValues(j, k, {1.0}));
        EXPECT_FALSE(model.SetKeiUsed(j, k, true));
        EXPECT_FALSE(model.IsKeiUsed(j, k));
        EXPECT_EQ(model.GetKei(j, k), nullptr);
    }
    for (int j : {8, -1, 100}) {
        EXPECT_FALSE(model.IsJikuUsed(j));
        EXPECT_EQ(model.GetMaxValue(j), 0.0);
        // An axis outside the grid gives 0.0 here, whereas a valid axis without used series gives
        // 9999999.9.
        EXPECT_EQ(model.GetMinValue(j), 0.0);
        EXPECT_EQ(model.GetJiku(j), nullptr);
    }
    EXPECT_EQ(StateOf(model), before);
}

TEST_F(GraphModelFile, LoadReadsKeysUpToTheFirstGap) {
    // Each section tests one rule. The first lacks key 2, so its key 3 is never reached; the
    // second has a lower-case name, keys out of order, letters and a number with a unit behind it;
    // the third lacks key 0 and so yields nothing; the last is no series section.
    WriteRaw("[2JIKU\\1KEI]\r\n0=1\r\n1=2.5\r\n3=4\r\n"
             "[0jiku\\0kei]\r\n1=9\r\n0=abc\r\n2= -3e2 kW\r\n"
             "[5JIKU\\4KEI]\r\n1=7\r\n"
             "[GRAPH]\r\n0=8\r\n");
    Tgraph_model model;
    // Filled beforehand to show what a load does to old content: this series is not in the file
    // and must be gone, while the x values stay.
    model.SetValues(6, 3, {1.0});
    model.SetXValues({2.0});
    ASSERT_TRUE(model.LoadFile(path_));
    EXPECT_EQ(*model.GetKei(2, 1), (std::vector<double>{1.0, 2.5}));
    // Letters read as 0.0; the order of the lines does not matter.
    EXPECT_EQ(*model.GetKei(0, 0), (std::vector<double>{0.0, 9.0, -300.0}));
    EXPECT_TRUE(model.GetKei(5, 4)->empty()); // no key 0
    EXPECT_FALSE(model.IsKeiUsed(5, 4));
    EXPECT_TRUE(model.GetKei(6, 3)->empty()); // cleared before reading
    EXPECT_FALSE(model.IsKeiUsed(6, 3));
    EXPECT_TRUE(model.IsKeiUsed(2, 1));
    EXPECT_EQ(*model.GetXValues(), std::vector<double>{2.0});
}

TEST_F(GraphModelFile, EmptyPathsAndMissingFiles) {
    Tgraph_model model;
    model.SetValues(1, 1, {5.0});
    const TModelState before = StateOf(model);
    // An empty path is refused before anything is cleared, so the series from before is still
    // there.
    EXPECT_FALSE(model.LoadFile(""));
    EXPECT_FALSE(model.Load()); // no file name is ever set
    EXPECT_FALSE(model.SaveFile(""));
    EXPECT_FALSE(model.Save());
    EXPECT_EQ(StateOf(model), before);

    // A named file that does not exist counts as an empty one: the load succeeds and clears the
    // series, and no file is created. A caller cannot tell this from loading a file without
    // series.
    EXPECT_TRUE(model.LoadFile((dir_ / "missing.ini").string()));
    EXPECT_FALSE(model.IsJikuUsed(1));
    EXPECT_FALSE(fs::exists(dir_ / "missing.ini"));

    model.file_name = path_;
    model.SetValues(4, 0, {1.25});
    EXPECT_TRUE(model.Save());
    // A second model, so the value can only have come from the file.
    Tgraph_model again;
    again.file_name = path_;
    EXPECT_TRUE(again.Load());
    EXPECT_EQ(*again.GetKei(4, 0), std::vector<double>{1.25});
}

TEST_F(GraphModelFile, SaveReplacesEverySeriesSectionAndKeepsTheOthers) {
    // The file holds a section for a series the model leaves empty and two sections of the same
    // name. All three must go, or old values could be read back.
    WriteRaw("[GRAPH]\r\nkind=0\r\n[3JIKU\\1KEI]\r\n0=9\r\n[0JIKU\\0KEI]\r\n0=7\r\n"
             "[ITEM0]\r\nitem_kind=TEXT\r\n[0JIKU\\0KEI]\r\n0=8\r\n");
    Tgraph_model model;
    model.SetValues(0, 0, {1.5, 2.25});
    // A series without values gets no section, even though it was set.
    model.SetValues(1, 2, {});
    model.SetKeiUsed(0, 0, false); // written all the same
    ASSERT_TRUE(model.SaveFile(path_));
    // The other sections keep their order and the series follow behind a blank line. The used flag
    // leaves no trace in the text, so switching a series off is not saved.
    EXPECT_EQ(ReadRaw(), "[GRAPH]\r\nkind=0\r\n[ITEM0]\r\nitem_kind=TEXT\r\n\r\n"
                         "[0JIKU\\0KEI]\r\n0=1.5\r\n1=2.25\r\n");
    Tgraph_model loaded;
    ASSERT_TRUE(loaded.LoadFile(path_));
    EXPECT_EQ(*loaded.GetKei(0, 0), (std::vector<double>{1.5, 2.25}));
}

TEST_F(GraphModelFile, RealsAreWrittenWithAPointInTheirShortestForm) {
    Tgraph_model model;
    // Covers the forms a real can take: a fraction, exponents of both signs, a large integer, both
    // zeros and a repeating fraction. Doubles near 1.2e17 lie 16 apart, so 123456789012345680 is
    // enough to read back the same double.
    model.SetValues(0, 0, {0.1, -1e-7, 123456789012345678.0, 1e300, 0.0, -0.0, 2.0 / 3.0});
    ASSERT_TRUE(model.SaveFile(path_));
    EXPECT_EQ(ReadRaw(), "[0JIKU\\0KEI]\r\n0=0.1\r\n1=-1e-07\r\n2=123456789012345680\r\n"
                         "3=1e+300\r\n4=0\r\n5=-0\r\n6=0.6666666666666666\r\n");
}

TEST_F(GraphModelFile, FailedSavesSayFalseAndKeepTheFile) {
    Tgraph_model model;
    model.SetValues(0, 0, {1.0});
    // Missing parent directories are not created; the save fails instead.
    EXPECT_FALSE(model.SaveFile((dir_ / "no" / "such" / "graph.ini").string()));
    // A path that exists but cannot be read as a file is not overwritten.
    fs::create_directories(dir_ / "folder.ini");
    EXPECT_FALSE(model.SaveFile((dir_ / "folder.ini").string()));
    // The directory must still be one: the failed save neither removed nor replaced it.
    EXPECT_TRUE(fs::is_directory(dir_ / "folder.ini"));
}

TEST_F(GraphModelFile, ValuesOutsideTheDoublesReadAsZero) {
    WriteRaw("[0JIKU\\0KEI]\r\n0=1e999\r\n1=-1e999\r\n2=inf\r\n3=nan\r\n4=1e-400\r\n");
    Tgraph_model model;
    ASSERT_TRUE(model.LoadFile(path_));
    // Overflow, underflow, inf and nan all become 0.0 but keep their places, so one bad value does
    // not end the series or shift those behind it.
    EXPECT_EQ(*model.GetKei(0, 0), (std::vector<double>{0.0, 0.0, 0.0, 0.0, 0.0}));
}

// Property: any finite values, saved and loaded, come back bit for bit, and
// exactly the series that hold values are used.
TEST_F(GraphModelFile, RandomSeriesRoundTripBitForBit) {
    // A fixed seed gives the same generator sequence on each run, so a failure can be repeated
    // with the same standard library.
    std::mt19937_64 rng(90);
    // Zero is included, so some series stay empty and must come back empty and unused.
    std::uniform_int_distribution<int> length(0, 12);
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_real_distribution<double> plain(-5000.0, 5000.0);
    for (int round = 0; round < 60; ++round) {
        Tgraph_model model;
        for (int j = 0; j < kGraphJikuCount; ++j) {
            for (int k = 0; k < kGraphKeiCount; ++k) {
                std::vector<double> values;
                for (int n = length(rng); n > 0; --n) {
                    double v = 0.0;
                    switch (kind(rng)) {
                    case 0: // any bits of a finite double, subnormals included
                        // Infinities and nan are drawn again, because the file form reads them as
                        // 0.0 and they could not round trip.
                        do {
                            v = std::bit_cast<double>(rng());
                        } while (!std::isfinite(v));
                        break;
                    case 1:
                        v = plain(rng);
                        break;
                    case 2:
                        // Values with two decimals, for example 12.3456 becomes 1234.56, then
                        // 1235, then 12.35.
                        v = std::round(plain(rng) * 100.0) / 100.0;
                        break;
                    default: {
                        // One draw a statement: a call's arguments are in no set order.
                        const double mantissa = plain(rng);
                        // The exponent runs from -1000 to 999. A mantissa below 5000 is under
                        // 2^13, so the result stays below 2^1012 and finite. The cast comes before
                        // the subtraction, which in unsigned arithmetic would wrap round for draws
                        // under 1000.
                        v = std::ldexp(mantissa, static_cast<int>(rng() % 2000) - 1000);
                        break;
                    }
                    }
                    values.push_back(v);
                }
                model.SetValues(j, k, values);
            }
        }
        // Each round saves over the file of the round before, so a series that is empty now but
        // had values then also tests that old sections are removed.
        ASSERT_TRUE(model.SaveFile(path_));
        Tgraph_model loaded;
        ASSERT_TRUE(loaded.LoadFile(path_));
        for (int j = 0; j < kGraphJikuCount; ++j) {
            for (int k = 0; k < kGraphKeiCount; ++k) {
                const std::vector<double>& a = *model.GetKei(j, k);
                const std::vector<double>& b = *loaded.GetKei(j, k);
                // The sizes must match before the loop below, which indexes both series by the
                // length of the first.
                ASSERT_EQ(a.size(), b.size());
                for (std::size_t i = 0; i < a.size(); ++i) {
                    // Compared as bits because == takes 0.0 and -0.0 as equal and would miss a
                    // lost sign.
                    ASSERT_EQ(std::bit_cast<uint64_t>(a[i]), std::bit_cast<uint64_t>(b[i]))
                        << a[i] << " at " << j << ", " << k << ", " << i;
                }
                // The flag is not in the file; loading sets it for the series that have values.
                EXPECT_EQ(loaded.IsKeiUsed(j, k), !a.empty());
            }
        }
    }
}

} // namespace

}  // namespace graphs_graphmodel_test_file
