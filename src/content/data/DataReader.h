#pragma once

#include "content/data/DataError.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace swirl
{

class ResourceStore;

// Reads the fields of one design-time data object (a JSON object) into a record, checking each value's
// type and range. A field left out keeps the record's default; a field the record doesn't have, a value
// of the wrong type or out of range raises DataError naming the file, the field and the value.
// Call Finish() after reading every known field: it rejects whatever is left over.
class DataReader
{
public:
    /// The text of the data file at resource `path`, with the file's full name for messages in
    /// `shownName`; a missing file raises DataError naming where it was looked for.
    static std::string ReadFile(const ResourceStore& store, std::string_view path, std::string& shownName);

    /// Parses the text of `file` (the name used in messages); the top level must be an object.
    DataReader(std::string file, std::string_view text);
    /// Reads an object nested in `file` at `path` ("walls[2]"): messages name its fields by their full
    /// path ("walls[2].strength").
    DataReader(std::string file, nlohmann::json object, std::string path);

    const std::string& File() const { return file; }
    /// Whether the file gives this field.
    bool Has(const std::string& field) const;

    void Bool(const std::string& field, bool& out);
    /// A whole number in [min, max].
    void Int(const std::string& field, int& out, int min, int max);
    /// A finite number in [min, max].
    void Float(const std::string& field, float& out, float min, float max);
    void String(const std::string& field, std::string& out);
    /// [x, y, z], each finite and in [min, max].
    void Vec3(const std::string& field, Vector3& out, float min, float max);
    /// [r, g, b] or [r, g, b, a] with channels in [0, 1], or "#RRGGBB" / "#RRGGBBAA".
    void Colour(const std::string& field, Color& out);
    void ColourList(const std::string& field, std::vector<Color>& out);
    /// A list of objects, one reader per element (named "field[i]"); empty when the field is absent.
    std::vector<DataReader> ObjectList(const std::string& field);
    /// A nested object, or nothing when the field is absent.
    std::optional<DataReader> Object(const std::string& field);
    /// Raises DataError when the file leaves out a field it must give.
    void Require(const std::string& field) const;

    /// Raises DataError for the first field that no read asked for.
    void Finish() const;

    /// A DataError about `field` of this file with its current value.
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const;

    /// The field's full path for messages ("walls[2].strength").
    std::string PathOf(const std::string& field) const;

private:
    const nlohmann::json* Field(const std::string& field);
    [[noreturn]] void Fail(const std::string& field, const nlohmann::json& value,
                           const std::string& problem) const;
    Color ParseColour(const std::string& field, const nlohmann::json& value) const;

    std::string file;
    std::string path; // of this object inside the file, empty for the top level
    nlohmann::json root;
    std::set<std::string, std::less<>> seen;
};

/// The required field holding one of the names listed, as its value; any other name is a fault that
/// lists them all ("not a trap kind (expected "Spikes", "Slider" or "Spinner")").
template <class Value>
Value ReadChoice(DataReader& in, const std::string& field, std::string_view what,
                 std::initializer_list<std::pair<std::string_view, Value>> choices)
{
    in.Require(field);
    std::string name;
    in.String(field, name);
    std::string expected;
    std::size_t i = 0;
    for (const auto& [known, value] : choices)
    {
        if (name == known)
            return value;
        expected += i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ";
        expected += "\"" + std::string(known) + "\"";
        ++i;
    }
    in.Fail(field, "not a " + std::string(what) + " (expected " + expected + ")");
}

} // namespace swirl
