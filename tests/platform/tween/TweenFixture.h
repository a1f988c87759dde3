#pragma once

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace swirl
{

// A stand-in for a scene object that tweens can target; tests destroy it or mark it for destruction.
struct TweenTarget : Object
{
    void MarkDestroyed() { MarkPendingDestroy(); }
};

// Every tween test has a manager of its own (empty, with the stock default ease), checks it is empty again
// at the end, and collects warning and error lines.
class TweenFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Log::SetSink([this](LogLevel level, std::string_view line)
                     { (level >= LogLevel::Warning ? problems : infos).emplace_back(line); });
    }
    void TearDown() override
    {
        Manager().KillAll();
        EXPECT_EQ(Manager().ActiveCount(), 0u);
        Log::SetSink({});
    }

    virtual TweenManager& Manager() { return manager; }
    /// Advances both clocks by dt, n times.
    void Step(float dt, int n = 1)
    {
        for (int i = 0; i < n; ++i)
            Manager().Update(dt, dt);
    }

    Random random;
    TweenManager manager{random};
    std::vector<std::string> problems;
    std::vector<std::string> infos;
};

/// A float the tests animate, with the getter and setter pair tweens take.
struct Value
{
    float v = 0;
    int writes = 0;
    auto Get()
    {
        return [this] { return v; };
    }
    auto Set()
    {
        return [this](float x)
        {
            v = x;
            ++writes;
        };
    }
};

} // namespace swirl
