/*
 * Checks how a player's quit request is let through or refused by an optional veto. The state sits
 * behind static calls and would carry over from test to test, so the fixture resets it before and
 * after each one.
 */
#include "platform/core/AppLifecycle.h"

#include <gtest/gtest.h>

namespace swirl
{
namespace
{
class AppLifecycleTest : public ::testing::Test
{
protected:
    void SetUp() override { AppLifecycle::Reset(); }
    void TearDown() override { AppLifecycle::Reset(); }
};

TEST_F(AppLifecycleTest, ThePlayerQuitsUnlessTheInterfaceVetoes)
{
    bool onMainMenu = false;
    // True means refuse. The flag is captured by reference, so changing it later changes the
    // answer without setting the veto again.
    AppLifecycle::SetQuitVeto([&] { return !onMainMenu; });
    EXPECT_FALSE(AppLifecycle::RequestQuitByPlayer());
    EXPECT_FALSE(AppLifecycle::QuitRequested());
    onMainMenu = true;
    EXPECT_TRUE(AppLifecycle::RequestQuitByPlayer());
    EXPECT_TRUE(AppLifecycle::QuitRequested());
    EXPECT_EQ(AppLifecycle::ExitStatus(), 0);
}

TEST_F(AppLifecycleTest, WithoutAVetoThePlayerQuitsAndAResetForgetsTheVeto)
{
    EXPECT_TRUE(AppLifecycle::RequestQuitByPlayer());
    AppLifecycle::Reset();
    // This veto would refuse forever, so the last request passes only if the reset dropped it.
    AppLifecycle::SetQuitVeto([] { return true; });
    EXPECT_TRUE(AppLifecycle::HasQuitVeto());
    AppLifecycle::Reset();
    EXPECT_FALSE(AppLifecycle::HasQuitVeto());
    EXPECT_TRUE(AppLifecycle::RequestQuitByPlayer());
}

TEST_F(AppLifecycleTest, AVetoMayClearItselfWhileItDecides)
{
    // An interface that goes away while answering (its panel closes on the key) must not pull the
    // function out from under the call.
    int asked = 0;
    AppLifecycle::SetQuitVeto(
        [&]
        {
            ++asked;
            AppLifecycle::SetQuitVeto(nullptr);
            return true;
        });
    // The first answer still counts although the veto has cleared itself; the second request finds
    // none to ask.
    EXPECT_FALSE(AppLifecycle::RequestQuitByPlayer());
    EXPECT_TRUE(AppLifecycle::RequestQuitByPlayer());
    EXPECT_EQ(asked, 1);
}
} // namespace
} // namespace swirl
