#pragma once

#include <cctype>
#include <gtest/gtest.h>
#include <string>

namespace swirl
{

/// The test name of a case from a table whose rows carry a `name` in words: letters and digits kept,
/// everything else an underscore (what GoogleTest accepts).
template <class Case> std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

} // namespace swirl
