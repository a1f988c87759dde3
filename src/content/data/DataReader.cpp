/*
 * Turns the text of a JSON data file into checked values, and every fault it finds itself into a
 * DataError. A constructor holds the parsed object in root; each typed read then goes through
 * Field(), which notes the name in seen and returns null for an absent field, so the caller's
 * default stays. Values are checked before the caller's variable is written. Finish() comes last
 * and compares root with seen, so it must follow all the reads.
 */
#include "content/data/DataReader.h"

#include "platform/core/BoundedJson.h"
#include "platform/core/Log.h"
#include "platform/resources/ResourceStore.h"

#include <cmath>
#include <limits>

namespace swirl
{

// Resolves the path first so that a missing file can be reported with the full place it was
// expected, the data root plus the path and ".json". In that case shownName is left as it was.
std::string DataReader::ReadFile(const ResourceStore& store, std::string_view path, std::string& shownName)
{
    std::filesystem::path resolved = store.ResolveFile(path);
    if (resolved.empty())
        throw DataError(Str((store.DataRoot() / std::string(path)).string(), ".json"), "", "",
                        "the file is missing");
    shownName = resolved.string();
    return store.LoadText(path);
}

namespace
{
// Takes doubles so that whole-number and float limits share one wording; an int fits a double
// exactly.
std::string RangeText(double min, double max)
{
    return Str("out of range (expected ", min, " to ", max, ")");
}
} // namespace

// Both kinds of parse failure become a DataError, so callers have one type to handle. The messages
// use the member file, because fileName has already been moved from.
DataReader::DataReader(std::string fileName, std::string_view text) : file(std::move(fileName))
{
    try
    {
        root = ParseBoundedJson(text);
    }
    catch (const JsonDepthError& e)
    {
        throw DataError(file, "", "", Str("not valid JSON (", e.what(), ")"));
    }
    catch (const nlohmann::json::exception& e)
    {
        // Syntax errors and numbers too large for a double ("1e999") alike: the reader names the line
        // and column.
        throw DataError(file, "", "", Str("not valid JSON (", e.what(), ")"));
    }
    if (!root.is_object())
        throw DataError(file, "", root.dump(), "the file must hold one object of named fields");
}

// The reader owns its object and starts with an empty seen set, so it needs a Finish() call of its
// own; the parent's doesn't look inside. Keep the parentheses around the moved JSON: with braces,
// nlohmann::json can wrap the value in a one-element array.
DataReader::DataReader(std::string fileName, nlohmann::json object, std::string objectPath)
    : file(std::move(fileName)), path(std::move(objectPath)), root(std::move(object))
{
    if (!root.is_object())
        throw DataError(file, path, root.dump(), "wrong type (expected an object of named fields)");
}

// An empty path means the top level, where the field stands alone; an empty field names the object
// itself.
std::string DataReader::PathOf(const std::string& field) const
{
    if (path.empty())
        return field;
    if (field.empty())
        return path;
    return path + "." + field;
}

// Doesn't count as a read: a field that is only tested here is still refused by Finish().
bool DataReader::Has(const std::string& field) const
{
    return root.contains(field);
}

// Marks the name even when the field is absent, which is harmless because Finish() walks only the
// fields present. An explicit JSON null counts as present, so the typed reads refuse it instead of
// keeping the default. The pointer leads into root and lives no longer than this reader.
const nlohmann::json* DataReader::Field(const std::string& field)
{
    seen.insert(field);
    auto it = root.find(field);
    return it == root.end() ? nullptr : &*it;
}

// Takes the value from the caller because the name may be an element such as "colours[2]", which a
// lookup in root would not find.
void DataReader::Fail(const std::string& field, const nlohmann::json& value, const std::string& problem) const
{
    throw DataError(file, PathOf(field), value.dump(), problem);
}

void DataReader::Fail(const std::string& field, const std::string& problem) const
{
    auto it = root.find(field);
    throw DataError(file, PathOf(field), it == root.end() ? std::string() : it->dump(), problem);
}

void DataReader::Bool(const std::string& field, bool& out)
{
    const nlohmann::json* v = Field(field);
    if (!v)
        return;
    if (!v->is_boolean())
        Fail(field, *v, "wrong type (expected true or false)");
    out = v->get<bool>();
}

void DataReader::Int(const std::string& field, int& out, int min, int max)
{
    const nlohmann::json* v = Field(field);
    if (!v)
        return;
    // A number written as 3.0 is parsed as floating point and refused here, even though it is
    // whole.
    if (!v->is_number_integer())
        Fail(field, *v, "wrong type (expected a whole number)");
    // Compare in 64 bits so that a huge number reads as out of range instead of wrapping.
    if (v->is_number_unsigned())
    {
        // A negative max would turn into a huge unsigned number, so 0 stands in for it; the signed
        // check below then settles the case. With a max of -5, a 7 fails here and a 0 fails there.
        if (v->get<std::uint64_t>() > static_cast<std::uint64_t>(std::max(max, 0)))
            Fail(field, *v, RangeText(min, max));
    }
    std::int64_t n = v->get<std::int64_t>();
    if (n < min || n > max)
        Fail(field, *v, RangeText(min, max));
    out = static_cast<int>(n);
}

namespace
{
// The bounds are floats and so is what the game keeps: a file's 0.05 is the float 0.05 and meets a
// bound of 0.05f, though as doubles the two differ in the ninth digit. Beyond the float range nothing
// is kept at all.
bool WithinAsFloat(double d, float min, float max)
{
    // Must come before the cast, since converting a double beyond the float range is undefined
    // behaviour.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        return false;
    // Rounding also works at the upper end: 1.00000001 becomes 1.0f and meets a max of 1.
    float f = static_cast<float>(d);
    return f >= min && f <= max;
}
} // namespace

void DataReader::Float(const std::string& field, float& out, float min, float max)
{
    const nlohmann::json* v = Field(field);
    if (!v)
        return;
    // Whole numbers pass too, so 3 reads as 3.0f.
    if (!v->is_number())
        Fail(field, *v, "wrong type (expected a number)");
    double d = v->get<double>();
    if (!WithinAsFloat(d, min, max))
        Fail(field, *v, RangeText(min, max));
    out = static_cast<float>(d);
}

void DataReader::String(const std::string& field, std::string& out)
{
    const nlohmann::json* v = Field(field);
    if (!v)
        return;
    if (!v->is_string())
        Fail(field, *v, "wrong type (expected a text in double quotes)");
    out = v->get<std::string>();
}

void DataReader::Vec3(const std::string& field, Vector3& out, float min, float max)
{
    const nlohmann::json* v = Field(field);
    if (!v)
        return;
    if (!v->is_array() || v->size() != 3)
        Fail(field, *v, "wrong type (expected [x, y, z])");
    // Collected aside, so a bad z doesn't leave the caller with a new x and y.
    float c[3];
    for (std::size_t i = 0; i < 3; ++i)
    {
        const nlohmann::json& e = (*v)[i];
        if (!e.is_number())
            Fail(field, *v, "wrong type (expected [x, y, z] of numbers)");
        double d = e.get<double>();
        // One pair of limits serves all three components; the message counts them from 0, so
        // component 2 is z.
        if (!WithinAsFloat(d, min, max))
            Fail(field, *v, Str("component ", i, " ", RangeText(min, max)));
        c[i] = static_cast<float>(d);
    }
    out = {c[0], c[1], c[2]};
}

Color DataReader::ParseColour(const std::string& field, const nlohmann::json& value) const
{
    if (value.is_string())
    {
        const std::string& text = value.get_ref<const std::string&>();
        Color c;
        // The '#' is demanded here, before FromHex runs, so "FF0000" on its own is refused.
        if (text.empty() || text[0] != '#' || !Color::FromHex(text.data(), text.size(), c))
            Fail(field, value, "not a colour (expected \"#RRGGBB\" or \"#RRGGBBAA\")");
        return c;
    }
    if (!value.is_array() || (value.size() != 3 && value.size() != 4))
        Fail(field, value, "wrong type (expected [r, g, b, a] or \"#RRGGBB(AA)\")");
    // Alpha starts at 1, so [1, 0, 0] gives an opaque red. The size check above keeps the loop
    // within these four slots.
    float c[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < value.size(); ++i)
    {
        const nlohmann::json& e = value[i];
        if (!e.is_number())
            Fail(field, value, "wrong type (expected [r, g, b, a] of numbers)");
        double d = e.get<double>();
        // Compared as a double, without the rounding Float() allows: 1.00000001 is refused here.
        if (!std::isfinite(d) || d < 0 || d > 1)
            Fail(field, value, Str("channel ", i, " ", RangeText(0, 1)));
        c[i] = static_cast<float>(d);
    }
    return {c[0], c[1], c[2], c[3]};
}

void DataReader::Colour(const std::string& field, Color& out)
{
    const nlohmann::json* v = Field(field);
    if (!v)
        return;
    out = ParseColour(field, *v);
}

void DataReader::ColourList(const std::string& field, std::vector<Color>& out)
{
    const nlohmann::json* v = Field(field);
    if (!v)
        return;
    if (!v->is_array())
        Fail(field, *v, "wrong type (expected a list of colours)");
    // The file's list replaces the default instead of adding to it, and only once every colour has
    // parsed. An empty list in the file therefore clears the default, while an absent field keeps
    // it.
    std::vector<Color> list;
    for (std::size_t i = 0; i < v->size(); ++i)
        list.push_back(ParseColour(Str(field, "[", i, "]"), (*v)[i]));
    out = std::move(list);
}

std::vector<DataReader> DataReader::ObjectList(const std::string& field)
{
    std::vector<DataReader> list;
    const nlohmann::json* v = Field(field);
    if (!v)
        return list;
    if (!v->is_array())
        Fail(field, *v, "wrong type (expected a list of objects)");
    list.reserve(v->size());
    // PathOf puts this object's own path in front, so deeper lists read like "rooms[1].walls[2]".
    // An element that isn't an object raises DataError in the constructor.
    for (std::size_t i = 0; i < v->size(); ++i)
        list.emplace_back(file, (*v)[i], PathOf(Str(field, "[", i, "]")));
    return list;
}

// Only an absent field gives nothing; a value of another type, null included, raises DataError in
// the constructor.
std::optional<DataReader> DataReader::Object(const std::string& field)
{
    const nlohmann::json* v = Field(field);
    if (!v)
        return std::nullopt;
    return DataReader(file, *v, PathOf(field));
}

// Checks presence only and doesn't mark the field as seen, so a read must still follow before
// Finish().
void DataReader::Require(const std::string& field) const
{
    if (!root.contains(field))
        throw DataError(file, PathOf(field), "", "missing (this field must be given)");
}

// Catches misspelt names: an optional "strenght" would otherwise leave the default in force
// without a word. The default nlohmann::json object keeps its keys sorted, so the first fault
// reported is the first by name, not by place in the file.
void DataReader::Finish() const
{
    for (auto it = root.begin(); it != root.end(); ++it)
        if (!seen.count(it.key()))
            throw DataError(file, PathOf(it.key()), it.value().dump(), "unknown field");
}

} // namespace swirl
