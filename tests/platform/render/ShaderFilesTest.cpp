/*
 * Runs the CMake script that turns a folder of GLSL files into a C++ source and header, and checks
 * what it writes or how it refuses. Building an Embedding does all the work: it writes the files
 * to a new temporary folder, runs the script there and keeps the exit code and error output. The
 * tests then read the generated files back through it. The folder goes with the Embedding, so its
 * files must be read before that.
 */
#include "support/Subprocess.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>

namespace swirl
{
namespace
{

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// Runs the build's shader embedding over a folder of the given files, as the build runs it.
struct Embedding
{
    std::string root = swirl::testing::MakeTempFolder("swirl-shaders");
    testing::ProcessResult result;

    explicit Embedding(const Files& files)
    {
        fs::create_directories(root + "/shaders");
        // Binary mode keeps each newline as one byte on every platform, so the embedded text can
        // be compared exactly. Each stream is a temporary and closes at the end of its statement,
        // so the files are complete before the script reads them.
        for (const auto& [name, text] : files)
            std::ofstream(root + "/shaders/" + name, std::ios::binary) << text;
        // CMake needs the -D definitions ahead of -P, or the script would not see them.
        result = testing::RunProcess({SWIRL_CMAKE, "-DSHADER_DIR=" + root + "/shaders",
                                      "-DOUTPUT_DIR=" + root + "/out", "-DHEADER=Texts.h", "-P",
                                      SWIRL_SOURCE_DIR "/cmake/Shaders.cmake"});
    }
    ~Embedding() { fs::remove_all(root); }

    static std::string Read(const std::string& path)
    {
        // A file that can't be opened reads as an empty string, which Text() then reports as
        // "(missing)".
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    /// What the step said, its line wrapping undone.
    std::string Said() const
    {
        // CMake breaks long messages over indented lines, so each run of whitespace becomes one
        // space: "no shader\n  file" turns into "no shader file".
        std::string flat;
        for (char c : result.err)
            if (!std::isspace(static_cast<unsigned char>(c)))
                flat += c;
            else if (!flat.empty() && flat.back() != ' ')
                flat += ' ';
        return flat;
    }
    std::string Source() const { return Read(root + "/out/Texts.cpp"); }
    std::string Header() const { return Read(root + "/out/Texts.h"); }
    /// The embedded text of one constant, or "(missing)".
    std::string Text(const std::string& constant) const
    {
        std::string source = Source();
        std::string open = constant + " = R\"glsl(";
        auto begin = source.find(open);
        if (begin == std::string::npos)
            return "(missing)";
        begin += open.size();
        // The first )glsl" ends the raw string, so a shader can't contain it; one of the faulty
        // cases below checks that the script refuses it.
        return source.substr(begin, source.find(")glsl\"", begin) - begin);
    }
};

TEST(ShaderFiles, StagesGetTheirIncludesPastedInOrderAndEachFileOnce)
{
    Embedding e({
        {"common.glsl", "float Common() { return 1.0; }\n"},
        {"helper.glsl", "#include \"common.glsl\"\nfloat Helper() { return Common(); }\n"},
        {"lit.vert.glsl", "// #include \"nothing.glsl\" inside a comment stays\n#include \"helper.glsl\"\n"
                          "  #include \"common.glsl\"\nvoid main() { gl_Position = vec4(Helper()); }\n"},
        {"lit.frag.glsl", "out vec4 c;\nvoid main() { c = vec4(1.0); }"},
        {"sky_dome.frag.glsl", "#include \"common.glsl\"\n"},
        {"notes.txt", "#version 1\n"},
    });
    ASSERT_EQ(e.result.exitCode, 0) << e.result.err;
    // helper.glsl brings in common.glsl first, so the later direct include of common.glsl leaves
    // nothing, not even an empty line.
    EXPECT_EQ(e.Text("LIT_VERT"), "// #include \"nothing.glsl\" inside a comment stays\n"
                                  "float Common() { return 1.0; }\n"
                                  "float Helper() { return Common(); }\n"
                                  "void main() { gl_Position = vec4(Helper()); }\n");
    EXPECT_EQ(e.Text("LIT_FRAG"), "out vec4 c;\nvoid main() { c = vec4(1.0); }");
    // Once means once per stage: LIT_VERT already holds common.glsl, yet this stage gets its own
    // copy.
    EXPECT_EQ(e.Text("SKY_DOME_FRAG"), "float Common() { return 1.0; }\n");
    // Only stages become texts; a snippet is not one.
    std::string header = e.Header();
    for (const char* constant : {"LIT_VERT", "LIT_FRAG", "SKY_DOME_FRAG"})
        EXPECT_NE(header.find(std::string("extern const char* const ") + constant + ";"), std::string::npos)
            << constant;
    EXPECT_EQ(header.find("COMMON"), std::string::npos);
    EXPECT_EQ(e.Text("COMMON"), "(missing)");
}

TEST(ShaderFiles, FaultyFilesStopTheBuildNamingFileAndLine)
{
    struct Case
    {
        const char* what;
        Files files;
        // Part of the expected message, written with single spaces because it is looked up in
        // Said().
        std::string said;
    };
    const Case cases[] = {
        {"a missing include",
         {{"a.vert.glsl", "void f();\n#include \"gone.glsl\"\n"}},
         "a.vert.glsl:2: there is no shader file gone.glsl"},
        {"a missing include two files down",
         {{"a.vert.glsl", "#include \"mid.glsl\"\n"},
          {"mid.glsl", "\n// the next line\n#include \"gone.glsl\"\n"}},
         "mid.glsl:3: there is no shader file gone.glsl"},
        {"a version line",
         {{"a.frag.glsl", "#version 300 es\nvoid main() {}\n"}},
         "leave out the #version line"},
        {"a version line in a snippet",
         {{"a.frag.glsl", "#include \"b.glsl\"\n"}, {"b.glsl", "  #version 330 core\n"}},
         "b.glsl: leave out the #version line"},
        {"an include outside the folder",
         {{"a.vert.glsl", "#include \"../secret.glsl\"\n"}},
         "\"../secret.glsl\" is not a shader file name"},
        {"an include in angle brackets",
         {{"a.vert.glsl", "#include <b.glsl>\n"}, {"b.glsl", ""}},
         "a.vert.glsl:1: an include line reads"},
        {"the end of the embedded text",
         {{"a.vert.glsl", "// )glsl\"\n"}},
         "the text )glsl\" can't be embedded"},
        {"no stage at all", {{"b.glsl", "float B();\n"}}, "holds no shader stage"},
    };
    for (const Case& c : cases)
    {
        Embedding e(c.files);
        EXPECT_NE(e.result.exitCode, 0) << c.what;
        EXPECT_NE(e.Said().find(c.said), std::string::npos) << c.what << ": " << e.result.err;
        // The output folder is new for each case, so a Texts.cpp here could only come from the
        // failed run.
        EXPECT_FALSE(fs::exists(e.root + "/out/Texts.cpp")) << c.what;
    }
}

} // namespace
} // namespace swirl
