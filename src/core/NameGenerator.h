#pragma once

#include <string>
#include <vector>

namespace swirl
{

class Random;
class ResourceStore;

// Random bot names from the text resource "Util/EnemyNames" (one name per line). One shared instance,
// made on first use from the store it is first asked with; every draw is from the random source given.
class NameGenerator
{
public:
    static constexpr const char* NAMES_RESOURCE = "Util/EnemyNames";

    static NameGenerator& Instance(const ResourceStore& store);
    /// Drops the shared instance (tests reload the list).
    static void ResetInstance();
    /// A generator over a given text, split at every "\n" with empty entries kept.
    explicit NameGenerator(const std::string& text);

    std::vector<std::string> names;

    /// One name of the list, uniformly at random, unchanged.
    std::string GetRandomEnemyName(Random& random) const;
    /// One name of the list that is none of `taken` (letter case aside), uniformly at random among the
    /// rest, unchanged; any name of the list once every one is taken.
    std::string GetRandomEnemyName(Random& random, const std::vector<std::string>& taken) const;
    /// count distinct names, each formatted and without spaces. Asks for at most as many names as the
    /// list holds distinct ones (more would never finish drawing): a larger count is cut to that.
    std::vector<std::string> GetRandomEnemyNames(int count, Random& random) const;
    /// Upper case (1 in 10), unchanged (4 in 10), lower case (4 in 10) or alternating case (1 in 10).
    static std::string FormatEnemyName(const std::string& name, Random& random);
    /// FormatEnemyName with the draw k (0..9) given.
    static std::string FormatEnemyName(const std::string& name, int k);
};

} // namespace swirl
