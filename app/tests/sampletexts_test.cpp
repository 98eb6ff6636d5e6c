// The texts the bundled samples store read as the program meant them: a text
// the sample's code page cannot hold comes out as '?', which every report
// window, CSV file and print of the sample then shows.

#include "platform/files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace app_sampletexts_test_file {

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool TextByte(unsigned char c) {
    return c == '\t' || (c >= 0x20 && c != 0x7F);
}

struct TStoredText {
    std::size_t offset;
    std::string text;
    bool counted; // a counted text: the length before it matched exactly
};

// The texts a document file stores: counted texts (a 32-bit length, the
// bytes and a 0) and texts of fixed and terminated fields (a 0 before and
// after a run of printable ASCII; bytes of numbers between zeros are rarely
// that).
std::vector<TStoredText> StoredTexts(const std::string& file) {
    std::vector<TStoredText> texts;
    std::set<std::size_t> starts;
    for (std::size_t p = 0; p + 5 <= file.size(); ++p) {
        int32_t length = 0;
        std::memcpy(&length, file.data() + p, 4);
        if (length < 2 || length > 5000 || p + 4 + static_cast<std::size_t>(length) > file.size()) {
            continue;
        }
        const std::size_t begin = p + 4;
        const std::size_t end = begin + static_cast<std::size_t>(length) - 1;
        if (file[end] != '\0') {
            continue;
        }
        bool text = true;
        for (std::size_t i = begin; i < end && text; ++i) {
            text = TextByte(static_cast<unsigned char>(file[i]));
        }
        if (text) {
            texts.push_back({begin, file.substr(begin, end - begin), true});
            starts.insert(begin);
        }
    }
    for (std::size_t p = 1; p < file.size(); ++p) {
        if (file[p - 1] != '\0' || starts.contains(p)) {
            continue;
        }
        std::size_t end = p;
        while (end < file.size() && static_cast<unsigned char>(file[end]) >= 0x20 &&
               static_cast<unsigned char>(file[end]) < 0x7F) {
            ++end;
        }
        if (end - p >= 2 && end < file.size() && file[end] == '\0') {
            texts.push_back({p, file.substr(p, end - p), false});
        }
        p = end;
    }
    return texts;
}

// Texts of the language files that hold a '?' themselves.
std::vector<std::string> SourceTextsWithQuestionMarks() {
    std::vector<std::string> sources;
    for (const char* name : {"default.ini", "japanese.ini"}) {
        std::istringstream lines(Bytes(fs::path(VSM_DATA_DIR) / "Lang" / name));
        std::string line;
        while (std::getline(lines, line)) {
            const std::size_t equals = line.find('=');
            if (equals != std::string::npos && line.find('?', equals) != std::string::npos) {
                sources.push_back(line.substr(equals + 1));
            }
        }
    }
    return sources;
}

// A '?' of a counted text, a run of them elsewhere, that no source text has.
bool Damaged(const TStoredText& stored, const std::vector<std::string>& sources) {
    const std::size_t q = stored.text.find(stored.counted ? "?" : "??");
    if (q == std::string::npos) {
        return false;
    }
    for (const std::string& source : sources) {
        if (source.find(stored.text) != std::string::npos) {
            return false;
        }
    }
    return true;
}

} // namespace

TEST(SampleTexts, EveryStoredTextIsTheTextTheProgramMeant) {
    const std::vector<std::string> sources = SourceTextsWithQuestionMarks();
    int samples = 0;
    for (const char* folder : {"samples", "demo"}) {
        for (const auto& entry : fs::directory_iterator(fs::path(VSM_DATA_DIR) / folder)) {
            if (entry.path().extension() != ".vsm") {
                continue;
            }
            ++samples;
            SCOPED_TRACE(entry.path().string());
            const std::vector<TStoredText> texts = StoredTexts(Bytes(entry.path()));
            int counted = 0;
            bool economyTitles = false;
            for (const TStoredText& stored : texts) {
                counted += stored.counted ? 1 : 0;
                economyTitles = economyTitles || stored.text == "Load Energy";
                EXPECT_FALSE(Damaged(stored, sources))
                    << "at " << stored.offset << ": \"" << stored.text << "\"";
            }
            // The scan finds the texts: the report columns' titles at least.
            EXPECT_GE(counted, 20);
            EXPECT_TRUE(economyTitles);
        }
    }
    EXPECT_GE(samples, 4);
}

// The scan itself: what a code page without the characters makes of a text
// is found, numbers between zeros are not taken for texts.
TEST(SampleTexts, TheScanFindsReplacedTextsAndPassesOverNumbers) {
    std::string file;
    auto counted = [&file](const std::string& text) {
        const int32_t length = static_cast<int32_t>(text.size() + 1);
        file.append(reinterpret_cast<const char*>(&length), 4);
        file += text;
        file += '\0';
    };
    counted("Time");
    counted("????????");
    const double value = 1.2; // 33 33 33 33 33 33 f3 3f
    file += '\0';
    file.append(reinterpret_cast<const char*>(&value), sizeof value);
    file += '\0';
    file += std::string("PW6-230-12V\0\0\0", 14);
    file += std::string("A ?? B\0", 7);
    std::vector<std::string> damaged;
    for (const TStoredText& stored : StoredTexts(file)) {
        if (Damaged(stored, {"Is this A ?? B right?"})) {
            damaged.push_back(stored.text);
        }
    }
    EXPECT_EQ(damaged, std::vector<std::string>{"????????"});
    bool named = false;
    for (const TStoredText& stored : StoredTexts(file)) {
        named = named || stored.text == "PW6-230-12V";
    }
    EXPECT_TRUE(named);
}

} // namespace app_sampletexts_test_file
