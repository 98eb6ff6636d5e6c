/*
 * Converts binding records to and from their comma text and decides, per refresh pass, whether a
 * bound picture is requested from the host. The decision reads and updates the LocusRequest and
 * Status fields, so its result depends on what earlier passes and answers stored.
 */
#include "reportlib/referencestatus.h"

#include "reportlib/commatext.h"
#include "reportlib/include/folioset.h"

#include <array>
#include <cstdio>

namespace Report::Custom {

std::string ObjectIdText(int kind) {
    static constexpr std::array<const char*, ObjectIdCount> texts = {
        "発電量グラフ",         "発電量帳票",           "経済性グラフ",
        "経済性帳票",           "3D CAD画面",           "影軌跡",
        "反射光軌跡",           "I-V特性グラフ",        "視点登録情報",
        "シミュレーション設定", "シミュレーション結果", "物件登録情報",
        "ユーザーテキスト",     "ユーザー画像",
    };
    if (kind < 0 || kind >= ObjectIdCount) {
        return {};
    }
    return texts[static_cast<std::size_t>(kind)];
}

bool IsLocusKind(int kind) {
    return kind == static_cast<int>(TObjectId::ShadowLocus) ||
           kind == static_cast<int>(TObjectId::ReflectionLocus);
}

std::string IntToText(int value) {
    // The longest int text, -2147483648, takes 12 bytes with its terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%i", value);
    return text;
}

void ReferenceStatus::SetValues(int kind, int item, int subItem, int day, int inverter,
                                int background, int locusRequest, int status) {
    Kind = kind;
    Item = item;
    SubItem = subItem;
    Day = day;
    Inverter = inverter;
    Background = background;
    LocusRequest = locusRequest;
    Status = status;
}

bool ReferenceStatus::Parse(std::string_view text, std::string* error) {
    const std::vector<std::string> values = SplitCommaText(text);
    // Values go into a local record that replaces this one only after all have converted. With
    // "5,1", Kind becomes 5, Item 1 and the other six fields -1, not their former values.
    ReferenceStatus read;
    int* fields[] = {&read.Kind,     &read.Item,       &read.SubItem,      &read.Day,
                     &read.Inverter, &read.Background, &read.LocusRequest, &read.Status};
    for (std::size_t i = 0; i < std::size(fields) && i < values.size(); ++i) {
        const std::optional<int> value = TextToInt(values[i]);
        if (!value) {
            if (error) {
                *error = InvalidIntegerText(values[i]);
            }
            return false;
        }
        *fields[i] = *value;
    }
    *this = read;
    return true;
}

std::string ReferenceStatus::ToText() const {
    return IntToText(Kind) + "," + IntToText(Item) + "," + IntToText(SubItem) + "," +
           IntToText(Day) + "," + IntToText(Inverter) + "," + IntToText(Background) + "," +
           IntToText(LocusRequest) + "," + IntToText(Status);
}

bool PreparePictureRequest(BoundRefreshMode mode, ReferenceStatus& record) {
    if (!IsLocusKind(record.Kind)) {
        return mode != BoundRefreshMode::LocusCalculation;
    }
    switch (mode) {
    case BoundRefreshMode::Initial:
        record.LocusRequest = 1;
        record.Status = -1;
        return true;
    case BoundRefreshMode::Ordinary:
        return false;
    case BoundRefreshMode::LocusCalculation:
        // Tested before the request value, so a locus still pending after a request with 2 is
        // requested again. Once it is no longer pending, the 2 makes later calculation passes skip
        // it.
        if (record.Status == StatusLocusPending) {
            record.LocusRequest = 2;
            return true;
        }
        if (record.LocusRequest == 2) {
            return false;
        }
        record.LocusRequest = 1;
        return true;
    }
    return false;
}

} // namespace Report::Custom
