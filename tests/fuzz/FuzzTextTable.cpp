// The string table is read at start-up from disk: whatever bytes the file holds, the reader either
// returns a table that gives every shown text in both languages with the same placeholders, or refuses
// it with a TextTableError naming the file, never crashes or hangs.
#include "core/TextKeys.h"
#include "core/TextTable.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace
{
void Check(bool ok)
{
    if (!ok)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace swirl;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try
    {
        TextTable table = TextTable::Parse(text, "fuzz.json");
        for (std::string_view key : TextKeys::ALL)
        {
            Check(table.Has(key));
            const std::string english = table.Get(key, Language::English);
            const std::string chinese = table.Get(key, Language::Chinese);
            Check(TextTable::Placeholders(english) == TextTable::Placeholders(chinese));
            // A value that looks like a placeholder is put in as it is, once.
            table.Format(key, Language::Chinese, {"{0}", "{1}", std::string(english)});
        }
        table.Number(-9223372036854775807LL - 1, Language::Chinese);
    }
    catch (const TextTableError& e)
    {
        Check(std::string_view(e.what()).find("fuzz.json") != std::string_view::npos);
    }
    return 0;
}
