#include "core/ui/filefilters.h"

#include <gtest/gtest.h>

namespace core_ui_filefilters_test_file {

namespace {

TEST(FileFilters, StringTableFiltersBecomeQtNameFilters) {
    EXPECT_EQ(QtNameFilters("CSV File(*.csv)|*.csv|Microsoft Excel ブック(*.xlsx)|*.xlsx"),
              (QStringList{"CSV File(*.csv)", "Microsoft Excel ブック(*.xlsx)"}));
    EXPECT_EQ(QtNameFilters("Pictures|*.gif;*.jpg|All|*.*"),
              (QStringList{"Pictures (*.gif *.jpg)", "All (*.*)"}));
    // A text without its patterns is dropped, as a dialog could not use it.
    EXPECT_EQ(QtNameFilters("Only text"), QStringList{});
}

} // namespace

}  // namespace core_ui_filefilters_test_file
