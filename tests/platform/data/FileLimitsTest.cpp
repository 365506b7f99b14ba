/*
 * Checks that the scene reader refuses numbers past their limits and accepts those exactly at
 * them. Small helpers assemble scene text in memory; a LimitCase pairs that text, and any
 * templates it needs on disk, with the one error line expected. The parameterized test writes the
 * templates to a temporary asset folder, parses the scene and requires a null plan with that exact
 * message. No engine is involved, as refusal has to happen while reading.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/SceneAssets.h"
#include "platform/data/TestAssets.h"

namespace platform {
namespace {

struct LimitCase {
    const char* name;
    // The name has no folder or extension; the test adds "templates/" and ".json".
    std::vector<std::pair<std::string, std::string>> templates;  // name, text
    std::string scene;
    // Names the file that holds the offending number, so a value inside a template is reported
    // under templates/ rather than scenes/.
    std::string expected;  // the error line
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

// Makes a fill over a square of size x size grid points. The corners run from 0 to size - 1
// because points on the outline count: 363 gives corners at 362 and 363 x 363 = 131,769 points, so
// two such fills make 263,538.
std::string Fill(const int size, const char* templateName) {
    const std::string n = std::to_string(size - 1);
    return R"({"generate": "fillPolygon", "template": ")" + std::string(templateName) + R"(", "polygon": [[0, 0], [)" +
           n + ", 0], [" + n + ", " + n + "], [0, " + n + "]]}";
}

// Joins ready-made object texts into a scene. The entries are inserted as they are, so each must
// be valid JSON by itself.
std::string Objects(const std::vector<std::string>& entries) {
    std::string text = R"({"objects": [)";
    for (std::size_t i = 0; i < entries.size(); ++i) text += (i ? ", " : "") + entries[i];
    return text + "]}";
}

// Four copies of the template below it, ten deep: 1,398,101 objects from eleven small files.
std::vector<std::pair<std::string, std::string>> FourfoldChain() {
    std::vector<std::pair<std::string, std::string>> files = {{"D0", R"({"name": "d"})"}};
    // Each level is one object plus four copies of the level below: D1 builds 5 objects, D2 builds
    // 21 and D9 builds 349,525.
    for (int k = 1; k <= 10; ++k) {
        const std::string below = R"({"template": "D)" + std::to_string(k - 1) + R"("})";
        files.emplace_back("D" + std::to_string(k),
                           R"({"name": "d", "children": [)" + below + ", " + below + ", " + below + ", " + below + "]}");
    }
    return files;
}

class FileLimitsTest : public ::testing::TestWithParam<LimitCase> {};

// Numbers a file sets (counts that drive allocations or loops, speeds and times a component can only
// work with inside a range, integers past their type, positions past the world) are refused past their
// limit when the file is read, with the file, the JSON pointer and the limit in the message, before
// anything is allocated or built for them.
TEST_P(FileLimitsTest, ANumberPastItsLimitIsRefused) {
    const LimitCase& c = GetParam();
    const testing::TestAssets assets;
    // Written for all cases, since the fills made by Fill(..., "Block") need a template to refer
    // to.
    assets.Write("templates/Block.json", R"({"name": "Block"})");
    for (const auto& [name, text] : c.templates) assets.Write("templates/" + name + ".json", text);
    const ProjectSettings settings;
    SceneAssets reader(assets.Folder(), settings);
    // The text is passed in directly; "B" only supplies the file name, which is why errors say
    // scenes/B.json although no such file is written.
    const ReadResult<ScenePlan> read = reader.ParseScene("B", c.scene);
    EXPECT_EQ(read.value, nullptr);
    EXPECT_EQ(read.error, c.expected);
}

// The limits are inclusive: 4096 entries, a speed of 20, a delay of 0 and coordinates of 1024
// either way must all pass. This catches a check that is one step too strict, which the refusal
// cases would not notice.
TEST(FileLimits, CountsAtTheirLimitAreRead) {
    const testing::TestAssets assets;
    const ProjectSettings settings;
    SceneAssets reader(assets.Folder(), settings);
    const ReadResult<ScenePlan> read = reader.ParseScene(
        "B", Objects({R"({"name": "p", "components": [{"component": "Pool", "capacity": 4096}]})",
                      R"({"name": "e", "components": [{"component": "ParticleEffect", "count": 4096}]})",
                      R"({"name": "b", "components": [{"component": "Ball", "speed": 20, "checkLoseDelay": 0}]})",
                      R"({"generate": "corners", "polygon": [[-1024, -1024], [1024, -1024], [1024, 1024]], "y": 1024})"}));
    EXPECT_NE(read.value, nullptr) << read.error;
}

// One component with one field set, as a scene's only object.
std::string WithField(const std::string& component, const std::string& field, const std::string& value) {
    // The value goes in as raw JSON, so its digits reach the reader unchanged, even for an integer
    // too large for the field's type. A string value would need its own quotes.
    return Objects({R"({"name": "o", "components": [{"component": ")" + component + R"(", ")" + field + R"(": )" +
                    value + "}]}"});
}

// Matches the scene WithField builds, where the component sits at index 0 of object 0; a case
// appends the field name and the message.
const std::string kFieldAt = "scenes/B.json: /objects/0/components/0/";
// Left open at the end: a case adds the three world coordinates and the closing bracket.
const std::string kOutside = ": expected a position from -1024 to 1024 on each axis (an object would stand at ";

// The largest 32-bit int, so it fits the field's type and nothing but the 4096 limit can refuse
// it. The same text serves as a scene object and as a template.
const std::string kPool = R"({"name": "p", "components": [{"component": "Pool", "capacity": 2147483647}]})";
const std::string kBurst = R"({"name": "e", "components": [{"component": "ParticleEffect", "count": 2147483647}]})";

// Totals and positions are worked out through templates and parents. Board fills 40,000 points, so
// nine copies make 360,000, past 262,144. In D10, the root and three copies of D9 reach exactly
// 1,048,576 objects, so the error falls on the fourth, /children/3. Positions are world positions:
// 10 under a scale of 1e6 stands at 1e7, 1000 inside a template placed at 100 stands at 1100, and
// corner 99 of a board at 1000 stands at 1099.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileLimitsTest,
    ::testing::Values(
        LimitCase{"pool_capacity", {}, Objects({kPool}),
                  "scenes/B.json: /objects/0/components/0/capacity: expected an integer from 0 to 4096"},
        LimitCase{"negative_pool_capacity", {},
                  Objects({R"({"name": "p", "components": [{"component": "Pool", "capacity": -1}]})"}),
                  "scenes/B.json: /objects/0/components/0/capacity: expected an integer from 0 to 4096"},
        LimitCase{"pool_capacity_in_a_template", {{"P", kPool}}, Objects({R"({"template": "P"})"}),
                  "templates/P.json: /components/0/capacity: expected an integer from 0 to 4096"},
        LimitCase{"particle_count", {}, Objects({kBurst}),
                  "scenes/B.json: /objects/0/components/0/count: expected an integer from 0 to 4096"},
        // Two fills of 363 x 363 points pass 262,144 together, each below it alone.
        LimitCase{"fill_points_per_scene", {}, Objects({R"({"name": "a"})", Fill(363, "Block"), Fill(363, "Block")}),
                  "scenes/B.json: /objects/2/polygon: the fills of this file make more than 262144 grid points "
                  "(those of its templates included)"},
        // Nine copies of a template that fills 200 x 200 points: the scene's own fills count its templates'.
        LimitCase{"fill_points_through_a_template",
                  {{"Board", R"({"name": "b", "children": [)" + Fill(200, "Block") + "]}"}},
                  Objects({Fill(3, "Board")}),
                  "scenes/B.json: /objects/0/polygon: the fills of this file make more than 262144 grid points "
                  "(those of its templates included)"},
        LimitCase{"objects_through_templates", FourfoldChain(), Objects({R"({"template": "D10"})"}),
                  "templates/D10.json: /children/3: this file builds more than 1048576 objects (those of its "
                  "templates included)"},
        // Integers from 2^63 up once read as 0, inside every range.
        LimitCase{"integer_past_int64", {}, WithField("Pool", "capacity", "18446744073709551615"),
                  kFieldAt + "capacity: expected an integer from 0 to 4096"},
        LimitCase{"integer_past_its_type", {}, WithField("GridManager", "blocksCountEnd", "9223372036854775808"),
                  kFieldAt + "blocksCountEnd: expected an integer from -2147483648 to 2147483647"},
        LimitCase{"ball_speed", {}, WithField("Ball", "speed", "1e9"), kFieldAt + "speed: expected a number from 0 to 20"},
        LimitCase{"ball_check_delay", {}, WithField("Ball", "checkLoseDelay", "-1"),
                  kFieldAt + "checkLoseDelay: expected a number from 0 to 60"},
        LimitCase{"boat_speed", {}, WithField("Boat", "movmentSpeed", "500"),
                  kFieldAt + "movmentSpeed: expected a number from 0 to 20"},
        LimitCase{"bullet_interval", {}, WithField("BulletsSpawner", "spawnDuration", "0"),
                  kFieldAt + "spawnDuration: expected a number from 0.05 to 3600"},
        LimitCase{"circle_interval", {}, WithField("CirclesSpawner", "spawnDuration", "1e7"),
                  kFieldAt + "spawnDuration: expected a number from 0.05 to 3600"},
        LimitCase{"mover_speed", {}, WithField("ObstacleMoving", "speed", "1e6"),
                  kFieldAt + "speed: expected a number from 0 to 20"},
        LimitCase{"camera_step", {}, WithField("CameraFollow", "smothnes", "-2"),
                  kFieldAt + "smothnes: expected a number from 0 to 1000"},
        // Corners of 1e9 once made the bot walk an outline of four billion cells.
        LimitCase{"far_corner", {},
                  Objects({R"({"generate": "corners", "polygon": [[0, 0], [1e9, 0], [1e9, 1e9], [0, 1e9]]})"}),
                  "scenes/B.json: /objects/0/polygon/1" + kOutside + "1e+09, 0, 0)"},
        LimitCase{"far_object", {}, Objects({R"({"name": "a", "transform": {"position": [0, 0, -2000]}})"}),
                  "scenes/B.json: /objects/0" + kOutside + "0, 0, -2000)"},
        LimitCase{"child_of_a_scaled_parent", {},
                  Objects({R"({"name": "b", "transform": {"scale": [1e6, 1, 1]},
                               "children": [{"name": "c", "transform": {"position": [10, 0, 0]}}]})"}),
                  "scenes/B.json: /objects/0/children/0" + kOutside + "1e+07, 0, 0)"},
        LimitCase{"inside_a_template", {{"Far", R"({"name": "f", "children": [{"name": "tip", "transform": {"position": [1000, 0, 0]}}]})"}},
                  Objects({R"({"template": "Far", "transform": {"position": [100, 0, 0]}})"}),
                  "scenes/B.json: /objects/0" + kOutside + "1100, 0, 0)"},
        LimitCase{"fill_of_a_moved_board", {},
                  Objects({R"({"name": "b", "transform": {"position": [1000, 0, 0]}, "children": [)" + Fill(100, "Block") + "]}"}),
                  "scenes/B.json: /objects/0/children/0/polygon/1" + kOutside + "1099, 0, 0)"}),
    [](const ::testing::TestParamInfo<LimitCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace platform
