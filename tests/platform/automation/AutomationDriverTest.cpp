/*
 * Feeds JSON command lines to an AutomationDriver on a HeadlessHost and checks the JSON that comes
 * back: error wording, echoed ids, the table of ops, the Run loop and the frame limit. The tests
 * send text through Answer and Error, or as a whole stream through Run, then read the host's frame
 * count and quit flag to see what a command really did. The scene commands must be registered
 * before a line is sent, which SetUp does.
 */
#include "platform/automation/AutomationDriver.h"

#include "platform/automation/AutomationError.h"
#include "platform/automation/HeadlessHost.h"
#include "platform/automation/SceneCommands.h"
#include "platform/engine/EngineContext.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace swirl
{
namespace
{
// gtest builds this fixture anew for each test, so frame counts start at 0 and an op registered in
// one test is unknown in the next.
class AutomationDriverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSceneCommands(driver);
        host.AddInputSource(driver.Pointer());
    }

    // A missing answer is recorded as a failure and comes back as null JSON, so the test carries
    // on instead of dereferencing an empty optional.
    nlohmann::json Answer(std::string_view line)
    {
        auto answer = driver.ExecuteLine(line);
        EXPECT_TRUE(answer.has_value()) << line;
        return answer ? nlohmann::json::parse(*answer) : nlohmann::json();
    }
    std::string Error(std::string_view line)
    {
        nlohmann::json a = Answer(line);
        // Indexing a null answer turns it into an object, so value() in the return still yields a
        // string instead of throwing.
        EXPECT_EQ(a["ok"], false) << line << " -> " << a.dump();
        return a.value("error", "");
    }

    // Declared before the driver, which is built from it: members are constructed in this order
    // and destroyed in reverse.
    HeadlessHost host;
    AutomationDriver driver{host};
};

TEST_F(AutomationDriverTest, BadLinesGetAnErrorNamingTheFaultAndTheScriptGoesOn)
{
    struct Case
    {
        std::string line;
        const char* error;
    };
    // nested(2, "7") gives [[7]].
    const auto nested = [](int depth, const std::string& inside = "")
    {
        return std::string(static_cast<std::size_t>(depth), '[') + inside +
               std::string(static_cast<std::size_t>(depth), ']');
    };
    const Case cases[] = {
        // Deep nesting is refused before it is built: walking it (to print it) would overflow the stack.
        {nested(70000), "malformed JSON: nested deeper than 100 levels of arrays and objects"},
        {"{\"op\":\"step\",\"frames\":1,\"id\":" + nested(100) + "}", "nested deeper than 100 levels"},
        {nested(50, "{\"op\":\"step\"}"), "a command must be a JSON object, not an array"},
        {"{\"op\":\"step\"", "malformed JSON: parse error"},
        {"step 3", "malformed JSON"},
        {"[1,2]", "a command must be a JSON object"},
        {"42", "a command must be a JSON object"},
        {"{\"frames\":3}", "missing field \"op\""},
        {"{\"op\":7}", "\"op\" must be a string"},
        {"{\"op\":\"fly\"}",
         "unknown op \"fly\" (known: hash, key, pointer, project, query, quit, step, tree, type, wait)"},
        {"{\"op\":\"type\"}", "type: missing field \"text\""},
        {"{\"op\":\"type\",\"text\":5}", "type: \"text\" must be a string"},
        {"{\"op\":\"step\"}", "step: missing field \"frames\""},
        {"{\"op\":\"step\",\"frame\":3}", "step: unknown field \"frame\""},
        {"{\"op\":\"step\",\"frames\":\"3\"}", "step: \"frames\" must be an integer, not \"3\""},
        {"{\"op\":\"step\",\"frames\":2.5}", "step: \"frames\" must be an integer"},
        {"{\"op\":\"step\",\"frames\":-1}", "step: \"frames\" must be an integer from 0 to 216000, not -1"},
        {"{\"op\":\"step\",\"frames\":18446744073709551615}", "step: \"frames\" must be an integer from 0"},
        {"{\"op\":\"wait\",\"seconds\":-0.5}", "wait: \"seconds\" must be a number from 0 to 3600"},
        {"{\"op\":\"wait\",\"seconds\":1e400}", "malformed JSON: number overflow"},
        {"{\"op\":\"pointer\",\"action\":\"click\",\"x\":1,\"y\":1}",
         "pointer: \"action\" must be one of \"down\", \"move\", \"up\", not \"click\""},
        {"{\"op\":\"pointer\",\"action\":\"down\",\"x\":1}", "pointer: missing field \"y\""},
        {"{\"op\":\"pointer\",\"action\":\"up\",\"x\":1,\"y\":1}", "pointer: the pointer is not down"},
        {"{\"op\":\"query\"}", "query: missing field \"path\""},
        {"{\"op\":\"query\",\"path\":\"\"}", "query: \"path\" must name an object"},
        {"{\"op\":\"tree\",\"path\":\"Nowhere\"}", "tree: no object at \"Nowhere\""},
        {"{\"op\":\"tree\",\"depth\":0}", "tree: \"depth\" must be an integer from 1 to 64"},
    };
    // Looks for a substring, so a case may hold just the telling part of a message. The line is
    // sent a second time only if the check fails and its message is built.
    for (const Case& c : cases)
        EXPECT_NE(Error(c.line).find(c.error), std::string::npos) << c.line << " -> " << Error(c.line);
    EXPECT_EQ(host.GetScene().Time().FrameCount(), 0u) << "no failed command ran a frame";
    EXPECT_EQ(Answer("{\"op\":\"step\",\"frames\":2}")["ok"], true) << "the driver goes on after errors";
    // 99 arrays inside the command object make exactly 100 levels, the most that is accepted; the
    // refused case with nested(100) makes 101.
    const std::string deepestId = nested(99, "7");
    EXPECT_EQ(Answer("{\"op\":\"step\",\"frames\":0,\"id\":" + deepestId + "}")["id"].dump(), deepestId)
        << "nesting up to the limit is answered";
}

TEST_F(AutomationDriverTest, AnswersAreOneLineWithOkFirstAndEchoTheId)
{
    auto line = driver.ExecuteLine(" {\"op\":\"step\",\"frames\":1,\"id\":\"a-1\"}\r");
    ASSERT_TRUE(line);
    // rfind from position 0 can match only at the start, so this checks the order of the fields,
    // which parsing would lose.
    EXPECT_EQ(line->rfind("{\"ok\":true,\"id\":\"a-1\",", 0), 0u) << *line;
    EXPECT_EQ(line->find('\n'), std::string::npos);
    nlohmann::json error = Answer("{\"op\":\"nope\",\"id\":{\"n\":3}}");
    EXPECT_EQ(error["id"], (nlohmann::json{{"n", 3}}));
    EXPECT_FALSE(driver.ExecuteLine("   \r").has_value()) << "blank lines get no answer";
}

TEST_F(AutomationDriverTest, CommandsComeFromTheTableSoOthersCanAddTheirOwn)
{
    int calls = 0;
    driver.Register("stats", {"detail"},
                    [&](AutomationRequest& r)
                    {
                        ++calls;
                        // Range 0 to 3 with a default of 1. The value 9 is refused here, after
                        // ++calls, which is why calls ends at 3 and not 2.
                        r.Answer()["detail"] = r.OptionalInt("detail", 0, 3, 1);
                        r.Answer()["ok"] = false; // the driver owns "ok"
                    });
    EXPECT_EQ(Answer("{\"op\":\"stats\"}"), (nlohmann::json{{"ok", true}, {"detail", 1}}));
    EXPECT_EQ(Answer("{\"op\":\"stats\",\"detail\":3}")["detail"], 3);
    EXPECT_EQ(Error("{\"op\":\"stats\",\"detail\":9}"),
              "stats: \"detail\" must be an integer from 0 to 3, not 9");
    EXPECT_EQ(calls, 3);
    // A taken op name is refused, so a later registration can't silently replace a command.
    EXPECT_THROW(driver.Register("stats", {}, [](AutomationRequest&) {}), std::logic_error);

    // An exception leaving a handler becomes an error answer with "failed" after the op name,
    // whereas r.Fail puts its text straight after the name.
    driver.Register("boom", {}, [](AutomationRequest&) { throw std::runtime_error("disk on fire"); });
    EXPECT_EQ(Error("{\"op\":\"boom\"}"), "boom failed: disk on fire");
    driver.Register("explain", {}, [](AutomationRequest& r) { r.Fail("not today"); });
    EXPECT_EQ(Error("{\"op\":\"explain\"}"), "explain: not today");
}

TEST_F(AutomationDriverTest, RunAnswersEveryLineUntilQuitAndFlagsOverlongLines)
{
    std::string longLine(AutomationDriver::MAX_LINE_LENGTH + 10, ' ');
    // Of these six lines the blank one gets no answer and the step after quit is not run, which
    // leaves the four answers counted below. The x keeps the overlong line from being blank.
    std::istringstream in("{\"op\":\"step\",\"frames\":1}\n\nbad\n" + longLine + "x\n" +
                          "{\"op\":\"quit\",\"id\":9}\n{\"op\":\"step\",\"frames\":1}\n");
    std::ostringstream out;
    driver.Run(in, out);
    std::istringstream lines(out.str());
    std::vector<nlohmann::json> answers;
    for (std::string l; std::getline(lines, l);)
        answers.push_back(nlohmann::json::parse(l));
    ASSERT_EQ(answers.size(), 4u) << out.str();
    EXPECT_EQ(answers[0]["ok"], true);
    EXPECT_EQ(answers[1]["ok"], false);
    EXPECT_NE(answers[2]["error"].get<std::string>().find("too long"), std::string::npos);
    EXPECT_EQ(answers[3], (nlohmann::json{{"ok", true}, {"id", 9}}));
    EXPECT_TRUE(host.QuitRequested());
    EXPECT_EQ(host.GetScene().Time().FrameCount(), 1u) << "nothing runs after quit";
}

TEST_F(AutomationDriverTest, FrameLimitBoundsEveryCommand)
{
    driver.SetFrameLimit(100);
    EXPECT_EQ(Error("{\"op\":\"step\",\"frames\":101}"),
              "step: \"frames\" must be an integer from 0 to 100, not 101");
    host.GetScene().Time().SetTimeScale(0);
    std::string paused = Error("{\"op\":\"wait\",\"seconds\":1}");
    EXPECT_NE(paused.find("paused"), std::string::npos) << paused;
    // The refused step ran nothing, so this one frame is the wait's own.
    EXPECT_EQ(host.GetScene().Time().FrameCount(), 1u) << "a paused game stops the wait at once";
    host.GetScene().Time().SetTimeScale(0.5f);
    // Game time runs at half speed, so 2 s would take 2 / 0.5 x 60 = 240 frames, over the limit of
    // 100.
    std::string slow = Error("{\"op\":\"wait\",\"seconds\":2}");
    EXPECT_NE(slow.find("within 100 frames"), std::string::npos) << slow;
}
} // namespace
} // namespace swirl
