/*
 * Lets objects publish named properties as getter and setter closures over one variant type, and
 * lets several objects be edited as one. CompareProperty tells whether a group agrees on a
 * property, judging by its text. ApplyProperty writes to the first object and copies what that
 * object then reads back to the others, with WriteProperty turning failures into reasons.
 * TdkObjectList keeps a list of such objects, owned or not, and calls OnChange once an operation
 * has updated it. The remaining functions turn colours and enumeration ordinals into display text
 * and back, and derive a contrasting colour through hue, luminance and saturation.
 */
#include "core/inspect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <stdexcept>

namespace Inspector {

namespace {

// Folds only the letters A to Z, independent of the locale; all other bytes must match exactly.
bool SameNameNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        const int la = (ca >= 'A' && ca <= 'Z') ? ca + 32 : ca;
        const int lb = (cb >= 'A' && cb <= 'Z') ? cb + 32 : cb;
        if (la != lb) {
            return false;
        }
    }
    return true;
}

// Round half to even, as the class library's rounding of the colour model does.
int RoundEven(double v) {
    // nearbyint follows the current rounding mode, by default to even: 2.5 gives 2 and 3.5 gives
    // 4.
    return static_cast<int>(std::nearbyint(v));
}

// Returns -1 for a character that is no hex digit; callers test for a negative result.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Hue, luminance and saturation all run from 0 to 240, so a sixth of the hue circle is 40.
constexpr double kHlsMax = 240.0;
constexpr double kRgbMax = 255.0;

// One channel as a function of hue, on the 0 to 240 scale: it climbs from m1 to m2 up to hue 40,
// stays at m2 up to 120, falls back until 160 and is m1 for the rest. The kHlsMax / 12 term adds
// half a unit to the slopes: m1 0, m2 240 and hue 20 give 120.5. The wrap covers one turn, enough
// for a hue of 0 to 240 shifted by 80 either way.
double HueToRgb(double m1, double m2, double hue) {
    if (hue < 0) {
        hue += kHlsMax;
    }
    if (hue > kHlsMax) {
        hue -= kHlsMax;
    }
    if (hue < kHlsMax / 6) {
        return m1 + ((m2 - m1) * hue + kHlsMax / 12) / (kHlsMax / 6);
    }
    if (hue < kHlsMax / 2) {
        return m2;
    }
    if (hue < kHlsMax * 2 / 3) {
        return m1 + ((m2 - m1) * (kHlsMax * 2 / 3 - hue) + kHlsMax / 12) / (kHlsMax / 6);
    }
    return m1;
}

} // namespace

// ---- TInspectable ---------------------------------------------------------------

const TPublishedProperty* TInspectable::FindProperty(const std::string& name) const {
    // The first match wins. The pointer refers to an element of properties_, so do not keep it
    // across a later Publish.
    for (const TPublishedProperty& p : properties_) {
        if (SameNameNoCase(p.Name, name)) {
            return &p;
        }
    }
    return nullptr;
}

int TInspectable::DeclarationIndex(const std::string& name) const {
    for (std::size_t i = 0; i < properties_.size(); ++i) {
        if (SameNameNoCase(properties_[i].Name, name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Names are not checked for duplicates: a second property of the same name is stored, but lookups
// by name keep finding the first.
void TInspectable::Publish(TPublishedProperty property) {
    properties_.push_back(std::move(property));
}

// Wraps the typed callbacks so that they speak TPropertyValue, as the other typed Publish methods
// do. The getter is required, since an empty one throws when the property is read. Without a
// setter, Set stays empty. A value of another type makes std::get throw, which WriteProperty
// reports as a refusal.
void TInspectable::PublishBool(const std::string& name, std::function<bool()> get,
                               std::function<void(bool)> set) {
    TPublishedProperty p{name, "bool", TPropertyKind::Boolean, {}, {}, {}};
    p.Get = [get] { return TPropertyValue(get()); };
    if (set) {
        p.Set = [set](const TPropertyValue& v) { set(std::get<bool>(v)); };
    }
    Publish(std::move(p));
}

void TInspectable::PublishInteger(const std::string& name, std::function<int64_t()> get,
                                  std::function<void(int64_t)> set) {
    TPublishedProperty p{name, "int", TPropertyKind::Integer, {}, {}, {}};
    p.Get = [get] { return TPropertyValue(get()); };
    if (set) {
        p.Set = [set](const TPropertyValue& v) { set(std::get<int64_t>(v)); };
    }
    Publish(std::move(p));
}

void TInspectable::PublishFloat(const std::string& name, std::function<double()> get,
                                std::function<void(double)> set) {
    TPublishedProperty p{name, "double", TPropertyKind::Float, {}, {}, {}};
    p.Get = [get] { return TPropertyValue(get()); };
    if (set) {
        // No conversion between number types takes place: an int64_t value throws here.
        p.Set = [set](const TPropertyValue& v) { set(std::get<double>(v)); };
    }
    Publish(std::move(p));
}

void TInspectable::PublishString(const std::string& name, std::function<std::string()> get,
                                 std::function<void(const std::string&)> set) {
    TPublishedProperty p{name, "AnsiString", TPropertyKind::String, {}, {}, {}};
    p.Get = [get] { return TPropertyValue(get()); };
    if (set) {
        p.Set = [set](const TPropertyValue& v) { set(std::get<std::string>(v)); };
    }
    Publish(std::move(p));
}

void TInspectable::PublishColor(const std::string& name, std::function<TColor()> get,
                                std::function<void(TColor)> set) {
    TPublishedProperty p{name, "TColor", TPropertyKind::Color, {}, {}, {}};
    // A colour travels as int64_t, so PropertyText gives it as a decimal number: 0x00FFFFFF
    // becomes 16777215. ColorDisplayValue makes the hex form.
    p.Get = [get] { return TPropertyValue(static_cast<int64_t>(get())); };
    if (set) {
        p.Set = [set](const TPropertyValue& v) { set(static_cast<TColor>(std::get<int64_t>(v))); };
    }
    Publish(std::move(p));
}

void TInspectable::PublishEnum(const std::string& name, const std::string& typeName,
                               std::vector<std::string> names, std::function<int64_t()> get,
                               std::function<void(int64_t)> set) {
    TPublishedProperty p{name, typeName, TPropertyKind::Enumeration, std::move(names), {}, {}};
    p.Get = [get] { return TPropertyValue(get()); };
    if (set) {
        // The ordinal reaches the setter without a check against the names.
        p.Set = [set](const TPropertyValue& v) { set(std::get<int64_t>(v)); };
    }
    Publish(std::move(p));
}

// This text also decides whether CompareProperty finds values equal. With the names A and B,
// ordinal 1 gives B and ordinal 7 gives 7.
std::string PropertyText(const TPublishedProperty& property, const TPropertyValue& value) {
    if (const bool* b = std::get_if<bool>(&value)) {
        return *b ? "True" : "False";
    }
    if (const int64_t* i = std::get_if<int64_t>(&value)) {
        if (property.Kind == TPropertyKind::Enumeration && *i >= 0 &&
            static_cast<std::size_t>(*i) < property.EnumNames.size()) {
            return property.EnumNames[static_cast<std::size_t>(*i)];
        }
        return std::to_string(*i);
    }
    if (const double* d = std::get_if<double>(&value)) {
        char buffer[40];
        // Fifteen digits hide the noise of binary fractions: 0.1 + 0.2 reads 0.3 and so compares
        // equal to 0.3.
        std::snprintf(buffer, sizeof buffer, "%.15g", *d);
        return buffer;
    }
    return std::get<std::string>(value);
}

// ---- TdkObjectList --------------------------------------------------------------

TdkObjectList::~TdkObjectList() {
    // Frees without calling OnChange, so no handler sees a list that is being destroyed.
    FreeAll();
}

void TdkObjectList::Change() {
    if (OnChange) {
        OnChange(this);
    }
}

void TdkObjectList::FreeAll() {
    std::vector<TInspectable*> objects;
    // The list is emptied before the first delete, so a destructor that looks at it finds no
    // pointers to freed objects.
    objects.swap(objects_);
    if (OwnsObjects) {
        for (TInspectable* o : objects) {
            delete o;
        }
    }
}

int TdkObjectList::Add(TInspectable* object) {
    objects_.push_back(object);
    Change();
    // Computed after OnChange has run, so the index is right only if the handler leaves the length
    // of the list alone.
    return static_cast<int>(objects_.size()) - 1;
}

void TdkObjectList::Assign(const std::vector<TInspectable*>& source) {
    const std::vector<TInspectable*> copy = source; // the source may be this list's own
    // Clear signals too, so OnChange runs twice: first for the empty list, then for the filled
    // one.
    Clear();
    objects_ = copy;
    Change();
}

void TdkObjectList::Delete(int index) {
    if (index < 0 || index >= Count()) {
        return;
    }
    TInspectable* object = objects_[static_cast<std::size_t>(index)];
    // Taken out before the delete, so the list never holds a pointer to a freed object. An index
    // out of range changes nothing and does not signal.
    objects_.erase(objects_.begin() + index);
    if (OwnsObjects) {
        delete object;
    }
    Change();
}

void TdkObjectList::Clear() {
    FreeAll();
    Change();
}

// ---- Merge rules ----------------------------------------------------------------

TPropertyMatch CompareProperty(const std::vector<TInspectable*>& objects, const std::string& name) {
    if (objects.empty()) {
        return pmMissing;
    }
    // Presence is checked in all objects before a getter runs, so a property missing from one of
    // them gives pmMissing even where the others differ.
    for (const TInspectable* o : objects) {
        if (!o->FindProperty(name)) {
            return pmMissing;
        }
    }
    const TPublishedProperty* first = objects.front()->FindProperty(name);
    const std::string text = PropertyText(*first, first->Get());
    for (std::size_t i = 1; i < objects.size(); ++i) {
        const TPublishedProperty* p = objects[i]->FindProperty(name);
        if (PropertyText(*p, p->Get()) != text) {
            return pmDifferent;
        }
    }
    return pmEqual;
}

// Returns false with a reason instead of throwing, for exceptions derived from std::exception;
// others pass through. On success, reason is left untouched.
bool WriteProperty(TInspectable& object, const std::string& name, const TPropertyValue& value,
                   std::string& reason) {
    const TPublishedProperty* p = object.FindProperty(name);
    if (!p) {
        reason = "no such property";
        return false;
    }
    if (!p->HasWriter()) {
        reason = "the property is read-only";
        return false;
    }
    // bad_variant_access is itself a std::exception, so its handler has to come first to give its
    // own reason.
    try {
        p->Set(value);
        return true;
    } catch (const std::bad_variant_access&) {
        reason = "the value is of another type";
    } catch (const std::exception& e) {
        reason = e.what();
    }
    return false;
}

// A refusal does not stop the copying; the remaining objects still get the value. Each refusal
// carries the object's position in objects, starting at 1, as position 0 is the source. If the
// first object lacks the property, nothing is written and no refusal is reported.
std::vector<TPropertyRefusal> CopyPropertyFromFirst(const std::vector<TInspectable*>& objects,
                                                    const std::string& name) {
    std::vector<TPropertyRefusal> refusals;
    if (objects.size() < 2) {
        return refusals;
    }
    const TPublishedProperty* first = objects.front()->FindProperty(name);
    if (!first) {
        return refusals;
    }
    // Read once before the loop, so a setter that affects the first object cannot change what the
    // later ones receive.
    const TPropertyValue value = first->Get();
    for (std::size_t i = 1; i < objects.size(); ++i) {
        std::string reason;
        if (!WriteProperty(*objects[i], name, value, reason)) {
            refusals.push_back({static_cast<int>(i), reason});
        }
    }
    return refusals;
}

std::vector<TPropertyRefusal> ApplyProperty(const std::vector<TInspectable*>& objects,
                                            const std::string& name, const TPropertyValue& value) {
    if (objects.empty()) {
        return {};
    }
    std::string reason;
    // If the first object refuses, the others stay untouched and the only refusal has index 0.
    if (!WriteProperty(*objects.front(), name, value, reason)) {
        return {{0, reason}};
    }
    // The others get the value as the first object now reads it: if its setter limits 150 to 100,
    // they are given 100.
    return CopyPropertyFromFirst(objects, name);
}

// ---- Item texts -----------------------------------------------------------------

std::string ColorDisplayValue(TColor color) {
    // Red is in the lowest byte of a TColor but comes first in the text, so 0x00FF8000 gives
    // #0080FF. The top byte is dropped. The buffer holds exactly seven characters and the
    // terminator.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", color & 0xFF, (color >> 8) & 0xFF,
                  (color >> 16) & 0xFF);
    return buffer;
}

bool ParseColorDisplayValue(const std::string& text, TColor& color) {
    if (text.size() != 6 && text.size() != 7) {
        return false;
    }
    for (char c : text) {
        if (c != '#' && HexDigit(c) < 0) {
            return false;
        }
    }
    const std::size_t start = text[0] == '#' ? 1 : 0;
    // Six characters that include the leading # leave only five digits, so #12345 is refused.
    if (text.size() - start < 6) {
        return false;
    }
    int channel[3];
    for (int k = 0; k < 3; ++k) {
        const int hi = HexDigit(text[start + 2 * k]);
        const int lo = HexDigit(text[start + 2 * k + 1]);
        // The loop above lets a # through at any place; one that stands where a digit belongs is
        // caught here. color is written only after all three channels have been read.
        if (hi < 0 || lo < 0) {
            return false;
        }
        channel[k] = hi * 16 + lo;
    }
    color = ColorRGB(static_cast<uint8_t>(channel[0]), static_cast<uint8_t>(channel[1]),
                     static_cast<uint8_t>(channel[2]));
    return true;
}

void ColorToHLS(TColor color, int& hue, int& luminance, int& saturation) {
    const double r = color & 0xFF;
    const double g = (color >> 8) & 0xFF;
    const double b = (color >> 16) & 0xFF;
    const double cMax = std::max({r, g, b});
    const double cMin = std::min({r, g, b});
    // The kRgbMax term adds half a unit. White therefore gives 240.5, which the clamp below brings
    // back to 240.
    double l = ((cMax + cMin) * kHlsMax + kRgbMax) / (2 * kRgbMax);
    double h = 0;
    double s = 0;
    if (cMax == cMin) {
        // A grey has no spread between its channels, and the divisions by delta below would fail.
        // It gets hue 160 and saturation 0, for which ColorFromHLS ignores the hue.
        h = kHlsMax * 2 / 3; // hue undefined
    } else {
        const double delta = cMax - cMin;
        if (l <= kHlsMax / 2) {
            s = (delta * kHlsMax + (cMax + cMin) / 2) / (cMax + cMin);
        } else {
            s = (delta * kHlsMax + (2 * kRgbMax - cMax - cMin) / 2) / (2 * kRgbMax - cMax - cMin);
        }
        const double rd = ((cMax - r) * (kHlsMax / 6) + delta / 2) / delta;
        const double gd = ((cMax - g) * (kHlsMax / 6) + delta / 2) / delta;
        const double bd = ((cMax - b) * (kHlsMax / 6) + delta / 2) / delta;
        // The largest channel picks the third of the circle: red lies around 0, green around 80
        // and blue around 160. Magenta (255, 0, 255) takes the red branch, gives 0.5 - 40.5 = -40
        // and wraps to 200.
        if (r == cMax) {
            h = bd - gd;
        } else if (g == cMax) {
            h = kHlsMax / 3 + rd - bd;
        } else {
            h = kHlsMax * 2 / 3 + gd - rd;
        }
        if (h < 0) {
            h += kHlsMax;
        }
        if (h > kHlsMax) {
            h -= kHlsMax;
        }
    }
    s = std::clamp(s, 0.0, kHlsMax);
    l = std::clamp(l, 0.0, kHlsMax);
    hue = RoundEven(h);
    luminance = RoundEven(l);
    saturation = RoundEven(s);
}

TColor ColorFromHLS(int hue, int luminance, int saturation) {
    // The clamp is needed before the cast: full red comes out as 255.5, rounds to 256 and would
    // become 0 as a byte.
    auto channel = [](double v) { return static_cast<uint8_t>(std::clamp(RoundEven(v), 0, 255)); };
    if (saturation == 0) {
        const double v = luminance * kRgbMax / kHlsMax;
        return ColorRGB(channel(v), channel(v), channel(v));
    }
    const double l = luminance;
    const double s = saturation;
    // m2 and m1 are the highest and lowest channel level on the 0 to 240 scale, placed evenly
    // about the luminance. Luminance 120 with saturation 240 gives 240.5 and -0.5.
    const double m2 = l <= kHlsMax / 2 ? (l * (kHlsMax + s) + kHlsMax / 2) / kHlsMax
                                       : l + s - (l * s + kHlsMax / 2) / kHlsMax;
    const double m1 = 2 * l - m2;
    auto component = [&](double h) {
        return (RoundEven(HueToRgb(m1, m2, h)) * kRgbMax + kHlsMax / 2) / kHlsMax;
    };
    return ColorRGB(channel(component(hue + kHlsMax / 3)), channel(component(hue)),
                    channel(component(hue - kHlsMax / 3)));
}

TColor ContrastColor(TColor color) {
    int h = 0;
    int l = 0;
    int s = 0;
    ColorToHLS(color, h, l, s);
    // Moves a component by half the scale and keeps it within 0 to 240: 120 becomes 240 and 121
    // becomes 1. White, read as 160, 240, 0, turns into 40, 120, 120, so even a grey gains a hue.
    auto flip = [](int c) { return c <= 120 ? c + 120 : c - 120; };
    return ColorFromHLS(flip(h), flip(l), flip(s));
}

std::string EnumDisplayValue(const std::vector<std::string>& names, int64_t ordinal) {
    // The sign is tested before the cast, which would turn a negative ordinal into a huge index.
    if (ordinal >= 0 && static_cast<std::size_t>(ordinal) < names.size()) {
        return names[static_cast<std::size_t>(ordinal)];
    }
    return std::to_string(ordinal);
}

// Accepts names only, in either case; the number that EnumDisplayValue gives for an ordinal
// without a name is not read back. On failure ordinal keeps its value.
bool ParseEnumDisplayValue(const std::vector<std::string>& names, const std::string& text,
                           int64_t& ordinal) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (SameNameNoCase(names[i], text)) {
            ordinal = static_cast<int64_t>(i);
            return true;
        }
    }
    return false;
}

} // namespace Inspector
