#pragma once
// What the property inspector sees of an object: its published properties in
// declaration order (inherited ones first), each with a type, a reader and an
// optional writer; the list of inspected objects that tells about its changes;
// and the rules that merge several objects into one view: a property that one
// object lacks is hidden, values that differ are not shown, and an edit goes to
// every object.

#include "core/color.h"

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace Inspector {

enum class TPropertyKind {
    Boolean,     // type "bool"
    Integer,     // whole numbers
    Float,       // doubles
    String,      // texts
    Color,       // type "TColor", 0x00BBGGRR
    Enumeration, // an ordinal with its names
};

// Booleans as bool, whole numbers, colours and ordinals as int64_t, doubles as
// double, texts as std::string.
using TPropertyValue = std::variant<bool, int64_t, double, std::string>;

struct TPublishedProperty {
    std::string Name;
    // The type's name as the inspector's item choice sees it: "bool", "TColor",
    // "int", "double", "AnsiString", or the enumeration's own name.
    std::string TypeName;
    TPropertyKind Kind = TPropertyKind::String;
    // The names of an enumeration, by ordinal.
    std::vector<std::string> EnumNames;
    std::function<TPropertyValue()> Get;
    // Empty for a property without a writer. A writer refuses a value by
    // throwing (std::exception); it then leaves its object as it was.
    std::function<void(const TPropertyValue&)> Set;

    bool HasWriter() const { return static_cast<bool>(Set); }
};

// An object with published properties. Derived classes publish theirs in their
// constructors, after the base class's, so the declaration index counts the
// inherited properties first. Names are found without regard to case.
class TInspectable {
public:
    TInspectable() = default;
    virtual ~TInspectable() = default;
    TInspectable(const TInspectable&) = delete;
    TInspectable& operator=(const TInspectable&) = delete;

    virtual std::string ClassName() const = 0;

    const std::vector<TPublishedProperty>& Properties() const { return properties_; }
    // Null when the object has no published property of the name.
    const TPublishedProperty* FindProperty(const std::string& name) const;
    // Index among the published properties; -1 when there is none of the name.
    int DeclarationIndex(const std::string& name) const;

protected:
    void Publish(TPublishedProperty property);
    void PublishBool(const std::string& name, std::function<bool()> get,
                     std::function<void(bool)> set = {});
    void PublishInteger(const std::string& name, std::function<int64_t()> get,
                        std::function<void(int64_t)> set = {});
    void PublishFloat(const std::string& name, std::function<double()> get,
                      std::function<void(double)> set = {});
    void PublishString(const std::string& name, std::function<std::string()> get,
                       std::function<void(const std::string&)> set = {});
    void PublishColor(const std::string& name, std::function<TColor()> get,
                      std::function<void(TColor)> set = {});
    void PublishEnum(const std::string& name, const std::string& typeName,
                     std::vector<std::string> names, std::function<int64_t()> get,
                     std::function<void(int64_t)> set = {});

private:
    std::vector<TPublishedProperty> properties_;
};

// The string form of a value, as the merge compares it: booleans "True" and
// "False", numbers in decimal (doubles with 15 significant digits), the name of
// an ordinal that has one.
std::string PropertyText(const TPublishedProperty& property, const TPropertyValue& value);

// The list of inspected objects. Each change fires OnChange after it was made;
// Assign empties the list first, so it fires twice (once empty, once filled).
// With OwnsObjects the list deletes the objects it removes.
class TdkObjectList {
public:
    std::function<void(TdkObjectList* sender)> OnChange;
    bool OwnsObjects = false;

    TdkObjectList() = default;
    explicit TdkObjectList(bool ownsObjects) : OwnsObjects(ownsObjects) {}
    virtual ~TdkObjectList();
    TdkObjectList(const TdkObjectList&) = delete;
    TdkObjectList& operator=(const TdkObjectList&) = delete;

    // Returns the new object's index.
    virtual int Add(TInspectable* object);
    // The objects of the source, in its order.
    virtual void Assign(const std::vector<TInspectable*>& source);
    virtual void Delete(int index);
    virtual void Clear();

    int Count() const { return static_cast<int>(objects_.size()); }
    bool Empty() const { return objects_.empty(); }
    TInspectable* Items(int index) const { return objects_.at(static_cast<std::size_t>(index)); }
    const std::vector<TInspectable*>& Objects() const { return objects_; }

private:
    void Change();
    void FreeAll();

    std::vector<TInspectable*> objects_;
};

// How a property compares across the inspected objects.
enum TPropertyMatch : int {
    pmMissing = 0,   // some object has no such property (or there is no object)
    pmEqual = 1,     // every object shows the same text
    pmDifferent = 2, // the texts differ
};
TPropertyMatch CompareProperty(const std::vector<TInspectable*>& objects, const std::string& name);

// An object that refused a value: its position in the list and the reason.
struct TPropertyRefusal {
    int Position = 0;
    std::string Reason;
};

// Copies the first object's value of the property (as its own type) into
// every further object in list order. An object that refuses keeps its value
// and the copy goes on with the next one. Returns the refusals.
std::vector<TPropertyRefusal> CopyPropertyFromFirst(const std::vector<TInspectable*>& objects,
                                                    const std::string& name);
// Writes the value into one object; false (with the reason) when it refuses:
// no such property, no writer, a value of another type, or its writer throws.
bool WriteProperty(TInspectable& object, const std::string& name, const TPropertyValue& value,
                   std::string& reason);

// Writes the value into the first object, then copies the first object's value
// of the property (as its own type, after its writer had its say) into every
// further object in list order. An object that refuses keeps its value and the
// copy goes on with the next one. When the first object refuses, nothing is
// copied. Returns the refusals.
std::vector<TPropertyRefusal> ApplyProperty(const std::vector<TInspectable*>& objects,
                                            const std::string& name, const TPropertyValue& value);

// ---- Item texts ---------------------------------------------------------------

// "#RRGGBB" of the colour's low three bytes (red, green, blue, upper case).
std::string ColorDisplayValue(TColor color);
// Six or seven characters, each a hexadecimal digit or '#': with a leading '#'
// the six after it, otherwise the first six, read as red, green and blue.
// False (and colour unchanged) for any other text.
bool ParseColorDisplayValue(const std::string& text, TColor& color);
// A readable text colour on the colour: hue, luminance and saturation (0..240
// each) moved by half their range.
TColor ContrastColor(TColor color);
void ColorToHLS(TColor color, int& hue, int& luminance, int& saturation);
TColor ColorFromHLS(int hue, int luminance, int saturation);

// The display text of an ordinal: its name when it has one, else its number.
std::string EnumDisplayValue(const std::vector<std::string>& names, int64_t ordinal);
// The ordinal of the first name equal to the text without regard to case;
// false when there is none.
bool ParseEnumDisplayValue(const std::vector<std::string>& names, const std::string& text,
                           int64_t& ordinal);

} // namespace Inspector
