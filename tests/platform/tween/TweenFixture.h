#pragma once

#include "platform/core/Log.h"
#include "platform/core/Object.h"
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

// Every tween test starts and ends with an empty shared manager and the stock default ease, and
// collects warning and error lines.
class TweenFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TweenManager::Shared().KillAll();
        TweenManager::Shared().SetDefaultEase(Ease::OutQuad);
        Log::SetSink([this](LogLevel level, std::string_view line)
                     { (level >= LogLevel::Warning ? problems : infos).emplace_back(line); });
    }
    void TearDown() override
    {
        TweenManager::Shared().KillAll();
        EXPECT_EQ(TweenManager::Shared().ActiveCount(), 0u);
        Log::SetSink({});
    }

    static TweenManager& Manager() { return TweenManager::Shared(); }
    /// Advances both clocks by dt, n times.
    static void Step(float dt, int n = 1)
    {
        for (int i = 0; i < n; ++i)
            Manager().Update(dt, dt);
    }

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
