#pragma once

#include "app/LaunchOptions.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace swirl
{

/// A flag the game doesn't know or a flag with a bad value; the message names the flag.
class CommandLineError : public std::runtime_error
{
public:
    explicit CommandLineError(const std::string& message) : std::runtime_error(message) {}
};

enum class LaunchAction
{
    Run,
    Help,
    Version,
};

struct ParsedCommandLine
{
    LaunchAction action = LaunchAction::Run;
    LaunchOptions options;
};

// The game's flags. Values follow their flag as the next argument or after '=' (--seed 7, --seed=7).
class CommandLine
{
public:
    /// Reads the arguments after the program name; throws CommandLineError.
    static ParsedCommandLine Parse(const std::vector<std::string>& args);
    static std::string Usage();
    /// "swirl <version>"
    static std::string VersionText();
};

} // namespace swirl
