/*
 * Feeds the reasons for stopped saving through ReasonText and compares the result in English and
 * in Chinese. The language lives in the scene's GameTexts, so it is switched before each lookup
 * and the same problem string is used for both.
 */
#include "ui/SavingNoticeController.h"

#include "core/GameTexts.h"
#include "support/GameSandbox.h"

#include <gtest/gtest.h>
#include <string>

using namespace swirl;

namespace
{

// The store says why saving stopped in English; the notice says it in the language shown, keeping the
// system's own words of an unforeseen refusal.
TEST(SavingNoticeController, TheReasonIsToldInTheLanguageShown)
{
    swirl::testing::GameSandbox sandbox;
    Scene& scene = sandbox.GetScene();
    GameTexts& texts = GameTexts::For(scene);
    struct Case
    {
        // The problem string doubles as the lookup key and the English wording. A reason with
        // bracketed system text has its lead translated and the brackets kept, and an unknown one
        // such as "something new" comes back unchanged in both languages.
        const char* problem;
        const char* english;
        const char* chinese;
    };
    const Case cases[] = {
        {"the disk is full", "the disk is full", "磁盘已满"},
        {"the profile is read-only", "the profile is read-only", "存档是只读的"},
        {"the profile folder is missing", "the profile folder is missing", "存档文件夹不见了"},
        {"another program holds the saved data locked", "another program holds the saved data locked",
         "另一个程序锁住了存档"},
        {"the disk refused the write (Input/output error)", "the disk refused the write (Input/output error)",
         "磁盘拒绝写入 (Input/output error)"},
        {"something new", "something new", "something new"},
    };
    for (const Case& c : cases)
    {
        texts.SetLanguage(scene, Language::English);
        EXPECT_EQ(SavingNoticeController::ReasonText(texts, c.problem), c.english);
        texts.SetLanguage(scene, Language::Chinese);
        EXPECT_EQ(SavingNoticeController::ReasonText(texts, c.problem), c.chinese);
    }
}

} // namespace
