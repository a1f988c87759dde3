/*
 * Splits a text into a list of names and draws random ones from it, optionally avoiding names in
 * use or restyling their letter case. The shared instance loads its text once and keeps it until
 * ResetInstance, while the constructor also allows separate lists. Single draws return a name as
 * listed; the batch draw first collects distinct names and then formats them.
 */
#include "core/NameGenerator.h"

#include "platform/core/Random.h"
#include "platform/resources/ResourceStore.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>

namespace swirl
{

namespace
{
std::unique_ptr<NameGenerator>& Shared()
{
    static std::unique_ptr<NameGenerator> instance;
    return instance;
}
} // namespace

NameGenerator& NameGenerator::Instance(const ResourceStore& store)
{
    // The store matters only when no instance exists; later calls ignore it. References handed out
    // earlier dangle after ResetInstance.
    auto& instance = Shared();
    if (!instance)
        instance = std::make_unique<NameGenerator>(store.LoadText(NAMES_RESOURCE));
    return *instance;
}

void NameGenerator::ResetInstance()
{
    Shared().reset();
}

NameGenerator::NameGenerator(const std::string& text)
{
    std::size_t start = 0;
    while (true)
    {
        std::size_t end = text.find('\n', start);
        // The piece after the last newline is kept even when empty: "A\n\nB" gives "A", "" and
        // "B", and an empty text gives one empty name.
        if (end == std::string::npos)
        {
            names.push_back(text.substr(start));
            break;
        }
        names.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string NameGenerator::GetRandomEnemyName(Random& random) const
{
    if (names.empty())
        return {};
    return names[static_cast<std::size_t>(random.Range(0, static_cast<int>(names.size())))];
}

std::string NameGenerator::GetRandomEnemyName(Random& random, const std::vector<std::string>& taken) const
{
    // "LIAM" on one tag and "Liam" on another read as the same rival to the player.
    auto folded = [](std::string name)
    {
        std::transform(name.begin(), name.end(), name.begin(),
                       [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
        return name;
    };
    std::set<std::string> used;
    for (const std::string& name : taken)
        used.insert(folded(name));
    // These point into names, which stays unchanged during the call, so no strings are copied.
    std::vector<const std::string*> free;
    for (const std::string& name : names)
        if (!used.count(folded(name)))
            free.push_back(&name);
    if (free.empty())
        return GetRandomEnemyName(random);
    return *free[static_cast<std::size_t>(random.Range(0, static_cast<int>(free.size())))];
}

std::vector<std::string> NameGenerator::GetRandomEnemyNames(int count, Random& random) const
{
    // Repeated entries count once: a list of "Ann", "Ann", "Bo" cuts a count of 5 to 2. Without
    // this limit the redraw loop below could not end.
    int distinct = static_cast<int>(std::set<std::string>(names.begin(), names.end()).size());
    count = std::clamp(count, 0, distinct);
    std::vector<std::string> picked;
    while (static_cast<int>(picked.size()) < count)
    {
        std::string name = GetRandomEnemyName(random);
        if (std::find(picked.begin(), picked.end(), name) == picked.end())
            picked.push_back(std::move(name));
    }
    for (std::string& name : picked)
    {
        // Formatting comes before the spaces go, so a space still takes a place in the alternating
        // pattern: "Al Bo" with k = 0 becomes "Al bO", then "AlbO".
        name = FormatEnemyName(name, random);
        name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    }
    return picked;
}

std::string NameGenerator::FormatEnemyName(const std::string& name, Random& random)
{
    return FormatEnemyName(name, random.Range(0, 10));
}

std::string NameGenerator::FormatEnemyName(const std::string& name, int k)
{
    std::string out = name;
    // The cast to unsigned char is required, since toupper and tolower are undefined for negative
    // char values.
    auto upper = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    // With k = 0 even positions are upper case, so "liam" becomes "LiAm". Values 2 to 5 match no
    // branch and leave the name alone.
    if (k == 1)
        std::transform(out.begin(), out.end(), out.begin(), upper);
    else if (k >= 6)
        std::transform(out.begin(), out.end(), out.begin(), lower);
    else if (k == 0)
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = i % 2 == 0 ? upper(out[i]) : lower(out[i]);
    return out;
}

} // namespace swirl
