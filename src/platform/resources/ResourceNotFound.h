#pragma once

#include <stdexcept>
#include <string>

namespace swirl
{

// A resource path with nothing behind it: a configuration fault of the game's content.
class ResourceNotFound : public std::runtime_error
{
public:
    static constexpr const char* MESSAGE = "...no file found - please check the configuration";
    explicit ResourceNotFound(const std::string& path)
        : std::runtime_error(path + MESSAGE), resourcePath(path)
    {
    }
    const std::string& Path() const { return resourcePath; }

private:
    std::string resourcePath;
};

} // namespace swirl
