// The result windows' export question: with the workbook filter the file
// written is a workbook, and the question before replacing a file is asked
// about the file that is then written.

#include "core/tests/recordingsink.h"
#include "core/ui/filefilters.h"
#include "core/ui/tests/modalanswers.h"
#include "localisation/transstring.h"

#include <QFileDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace core_ui_filefilters_test_file {

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Chooses the name in the folder under the filter, as the user does.
TestDriver::TModalAnswers::TAct Choose(const fs::path& folder, const char* name, int filter) {
    return [folder, name, filter](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->setDirectory(QString::fromStdString(folder.string()));
        dialog->selectNameFilter(dialog->nameFilters().at(filter - 1));
        // The name typed into the dialog's file name edit.
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setText(QString::fromUtf8(name));
        static_cast<QDialog*>(dialog)->accept(); // the file dialog's own checks
    };
}

} // namespace

TEST(ExportSaveDialog, TheReplaceQuestionNamesTheFileThatIsWritten) {
    const fs::path folder =
        fs::temp_directory_path() / ("vsm_filefilters_test_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (const char* name : {"a.csv", "a.csv.xlsx", "b.xlsx"}) {
        std::ofstream(folder / name) << "kept";
    }
    const std::string filter = Translation::Texts().FileType.CSVAndExcel;
    const auto cancel = [](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); };
    const struct {
        const char* typed;
        int filter;
        const char* written; // nullptr: no file exists under the name written
        int answer;          // to the replace question
    } cases[] = {
        {"a.csv", 2, "a.csv.xlsx", Message::mrNo},  // asked again, then cancelled
        {"a.csv", 2, "a.csv.xlsx", Message::mrYes}, // the workbook named "a.csv.xlsx"
        {"b", 2, "b.xlsx", Message::mrYes},
        {"a.csv", 1, "a.csv", Message::mrYes},
        {"c.csv", 2, nullptr, Message::mrYes},      // c.csv.xlsx, nothing to ask
        {"b", 1, nullptr, Message::mrYes},          // b.csv
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " under filter " + std::to_string(c.filter));
        TRecordingSink sink;
        sink.Answer(c.answer);
        TestDriver::TModalAnswers answers({Choose(folder, c.typed, c.filter)});
        if (c.answer == Message::mrNo) {
            answers.Add(cancel);
        }
        const TExportChoice choice = RunExportSaveDialog(nullptr, folder.string(), filter);
        EXPECT_TRUE(answers.Done());
        if (c.written) {
            ASSERT_EQ(sink.Shown().size(), 1u);
            const std::string asked = sink.Shown()[0].text;
            EXPECT_NE(asked.find((folder / c.written).string()), std::string::npos) << asked;
        } else {
            EXPECT_TRUE(sink.Shown().empty());
        }
        if (c.answer == Message::mrNo) {
            EXPECT_EQ(choice.path, "");
        } else {
            const std::string expected =
                (folder / (c.written                       ? c.written
                           : std::string(c.typed) == "b" ? "b.csv"
                                                           : "c.csv.xlsx"))
                    .string();
            EXPECT_EQ(choice.path, expected);
            EXPECT_EQ(choice.filterIndex, c.filter);
        }
        EXPECT_EQ(Bytes(folder / "a.csv.xlsx"), "kept");
    }
    fs::remove_all(folder);
}

} // namespace core_ui_filefilters_test_file
