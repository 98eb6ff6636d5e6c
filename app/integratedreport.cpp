/*
 * Turns a report into the nested blocks of a document section and back, and keeps that section
 * among the ones the core carries in carry_. Setting a report replaces the section of the tag or
 * appends one, and reading takes the last such section. The image methods copy the raw payload
 * instead, without parsing it, behind a marker byte.
 */
#include "app/integratedreport.h"

#include <cstdint>

namespace App {

namespace {

constexpr int32_t kReportBlock = 2;
constexpr int32_t kEndBlock = 1;

void PutInt32(std::string& out, int32_t value) {
    // Lowest byte first whatever the machine's order: 258 gives 2, 1, 0, 0.
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
}

int32_t GetInt32(std::string_view bytes, std::size_t at) {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        // Going through uint8_t keeps a byte of 0x80 or more from being sign-extended over the
        // higher bits.
        bits |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
    }
    return static_cast<int32_t>(bits);
}

} // namespace

std::string WriteIntegratedReportSection(std::string_view report) {
    std::string out;
    // 18 is the report block's header (8), the count (2) and the end block (8): the report "abc"
    // gives 21 bytes, with a block length of 5.
    out.reserve(report.size() + 18);
    PutInt32(out, kReportBlock);
    PutInt32(out, static_cast<int32_t>(report.size() + 2));
    // A report of 70000 bytes stores 4464 here, while its block length says 70002.
    const auto count = static_cast<uint16_t>(report.size() & 0xFFFF);
    out += static_cast<char>(count & 0xFF);
    out += static_cast<char>(count >> 8);
    out.append(report);
    PutInt32(out, kEndBlock);
    PutInt32(out, 0);
    return out;
}

std::optional<std::string> ReadIntegratedReportSection(std::string_view payload) {
    std::optional<std::string> report;
    std::size_t at = 0;
    // The length check below keeps at within the payload, so this subtraction cannot wrap. Fewer
    // than 8 bytes left over are ignored.
    while (payload.size() - at >= 8) {
        const int32_t tag = GetInt32(payload, at);
        const int32_t length = GetInt32(payload, at + 4);
        // A negative length must be refused before the cast makes it huge. The end block is
        // checked too, so a bad length there discards a report already found.
        if (length < 0 || static_cast<std::size_t>(length) > payload.size() - at - 8) {
            return std::nullopt;
        }
        if (tag == kEndBlock) {
            break;
        }
        if (tag == kReportBlock) {
            if (length < 2) {
                return std::nullopt;
            }
            // The text starts after the 8-byte header and the 2-byte count, which is not compared
            // with the length.
            report = std::string(payload.substr(at + 10, static_cast<std::size_t>(length) - 2));
        }
        at += 8 + static_cast<std::size_t>(length);
    }
    return report;
}

} // namespace App

#include "app/applicationcore.h"

#include <algorithm>

namespace App {

std::optional<std::string> TApplicationCore::IntegratedReport() const {
    // A later section of the tag is read over an earlier one.
    std::optional<std::string> report;
    for (const TCarriedSection& section : carry_.Sections) {
        if (section.Tag == kIntegratedReportSectionTag) {
            // The result is overwritten even by nothing, so a later section that cannot be read
            // hides an earlier good one.
            report = ReadIntegratedReportSection(
                std::string_view(section.Payload.data(), section.Payload.size()));
        }
    }
    return report;
}

void TApplicationCore::SetIntegratedReport(std::string_view bytes) {
    const std::string payload = WriteIntegratedReportSection(bytes);
    TCarriedSection fresh{kIntegratedReportSectionTag,
                          std::vector<char>(payload.begin(), payload.end())};
    auto& sections = carry_.Sections;
    const auto found = std::find_if(sections.begin(), sections.end(), [](const auto& section) {
        return section.Tag == kIntegratedReportSectionTag;
    });
    // Replacing in place keeps the section's position among the others.
    if (found != sections.end()) {
        *found = std::move(fresh);
        // One section of the tag: a second one would be read over the first.
        sections.erase(std::remove_if(std::next(found), sections.end(),
                                      [](const auto& section) {
                                          return section.Tag == kIntegratedReportSectionTag;
                                      }),
                       sections.end());
    } else {
        sections.push_back(std::move(fresh));
    }
}

std::vector<char> TApplicationCore::IntegratedReportImage() const {
    // The section read is the last of the tag; a present one is marked, so
    // that an empty payload is told from none.
    std::vector<char> image;
    for (const TCarriedSection& section : carry_.Sections) {
        if (section.Tag == kIntegratedReportSectionTag) {
            image.assign(1, '\1');
            image.insert(image.end(), section.Payload.begin(), section.Payload.end());
        }
    }
    return image;
}

void TApplicationCore::ReadIntegratedReportImage(const std::vector<char>& image) {
    auto& sections = carry_.Sections;
    const auto isReport = [](const TCarriedSection& section) {
        return section.Tag == kIntegratedReportSectionTag;
    };
    // An empty image stands for no section, so restoring it removes the report, whereas a lone
    // marker byte restores a section with an empty payload.
    if (image.empty()) {
        std::erase_if(sections, isReport);
        return;
    }
    TCarriedSection put{kIntegratedReportSectionTag,
                        std::vector<char>(image.begin() + 1, image.end())};
    const auto found = std::find_if(sections.begin(), sections.end(), isReport);
    if (found == sections.end()) {
        sections.push_back(std::move(put));
        return;
    }
    *found = std::move(put);
    sections.erase(std::remove_if(std::next(found), sections.end(), isReport), sections.end());
}

} // namespace App
