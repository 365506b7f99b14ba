/*
 * Checks how the project settings and the build list are parsed from JSON text. Both parsers
 * return an error line, empty on success, and write their result into an object the caller passes
 * in. The tests therefore look at two things: what a good file sets, and that a refused file
 * leaves the caller's object as it was.
 */
#include <gtest/gtest.h>

#include "platform/data/ProjectFile.h"

namespace platform {
namespace {

TEST(ProjectFileTest, ReadsTagsLayersStepAndIgnoredPairs) {
    ProjectSettings s;
    ASSERT_EQ(ProjectFile::ParseProject(R"({"tags": ["edge", "water"], "fixedStep": 0.01,
        "layers": {"Default": 0, "Ignore Raycast": 2, "Edge": 8, "Block": 9}, "ignoreCollisions": [["Block", "Block"]]})",
                                        s),
              "");
    // "Untagged" comes first although the file doesn't list it.
    EXPECT_EQ(s.tags, (std::vector<std::string>{"Untagged", "edge", "water"}));
    EXPECT_EQ(s.NameToLayer("Block"), 9);
    EXPECT_EQ(s.NameToLayer("Water"), -1);  // the file's layers replace the built-in ones
    EXPECT_FLOAT_EQ(s.fixedStep, 0.01f);
    // The ignored pair switches off layer 9 against itself, not against other layers.
    EXPECT_FALSE(s.LayersCollide(9, 9));
    EXPECT_TRUE(s.LayersCollide(8, 9));
    // Both ends of the allowed range are accepted.
    for (const char* edge : {R"({"fixedStep": 0.001})", R"({"fixedStep": 0.1})"})
        EXPECT_EQ(ProjectFile::ParseProject(edge, s), "") << edge;
}

TEST(ProjectFileTest, RefusesBadFilesAndKeepsTheSettings) {
    const std::pair<const char*, const char*> cases[] = {
        {"{", "project.json: /: malformed JSON"},
        {R"({"layer": {}})", "project.json: /layer: unknown key \"layer\""},
        {R"({"layers": {"Default": 0, "Ignore Raycast": 2, "Edge": 32}})", "project.json: /layers/Edge: a layer number is 0 to 31"},
        {R"({"layers": {"Default": 0, "Ignore Raycast": 2, "Edge": 2}})", "project.json: /layers/Edge: layer 2 is already \"Ignore Raycast\""},
        {R"({"layers": {"Default": 1, "Ignore Raycast": 2}})", "project.json: /layers: \"Default\" must be layer 0"},
        {R"({"fixedStep": 0})", "project.json: /fixedStep: expected a number of seconds from 0.001 to 0.1"},
        {R"({"fixedStep": 1e-8})", "project.json: /fixedStep: expected a number of seconds from 0.001 to 0.1"},
        {R"({"fixedStep": 1e-7})", "project.json: /fixedStep: expected a number of seconds from 0.001 to 0.1"},
        {R"({"fixedStep": 0.0009})", "project.json: /fixedStep: expected a number of seconds from 0.001 to 0.1"},
        {R"({"fixedStep": 0.11})", "project.json: /fixedStep: expected a number of seconds from 0.001 to 0.1"},
        {R"({"fixedStep": "0.02"})", "project.json: /fixedStep: expected a number of seconds from 0.001 to 0.1"},
        {R"({"ignoreCollisions": [["Default", "Nope"]]})", "project.json: /ignoreCollisions/0/1: unknown layer"},
    };
    for (const auto& [text, expected] : cases) {
        ProjectSettings s;
        // Outside the accepted 0.001 to 0.1, so no file could have set it; finding it afterwards
        // proves the parser wrote nothing.
        s.fixedStep = 0.5f;
        EXPECT_EQ(ProjectFile::ParseProject(text, s), expected) << text;
        EXPECT_EQ(s.fixedStep, 0.5f);
    }
    std::vector<std::string> scenes{"Kept"};
    EXPECT_EQ(ProjectFile::ParseBuildList(R"({"scenes": []})", scenes),
              "build.json: /scenes: expected an array of at least one scene name");
    // "A" is valid by itself, but one bad entry refuses the whole list, so it must not reach
    // scenes.
    EXPECT_EQ(ProjectFile::ParseBuildList(R"({"scenes": ["A", "../x"]})", scenes),
              "build.json: /scenes/1: expected a scene name (letters, digits, '_' and '-')");
    EXPECT_EQ(scenes, std::vector<std::string>{"Kept"});
    // A good list replaces the old contents: "Kept" is gone afterwards.
    EXPECT_EQ(ProjectFile::ParseBuildList(R"({"scenes": ["Start", "Level1"]})", scenes), "");
    EXPECT_EQ(scenes, (std::vector<std::string>{"Start", "Level1"}));
}

}  // namespace
}  // namespace platform
