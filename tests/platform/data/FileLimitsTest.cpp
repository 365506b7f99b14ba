#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/SceneAssets.h"
#include "platform/data/TestAssets.h"

namespace platform {
namespace {

struct LimitCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> templates;  // name, text
    std::string scene;
    std::string expected;  // the error line
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

std::string Fill(const int size, const char* templateName) {
    const std::string n = std::to_string(size - 1);
    return R"({"generate": "fillPolygon", "template": ")" + std::string(templateName) + R"(", "polygon": [[0, 0], [)" +
           n + ", 0], [" + n + ", " + n + "], [0, " + n + "]]}";
}

std::string Objects(const std::vector<std::string>& entries) {
    std::string text = R"({"objects": [)";
    for (std::size_t i = 0; i < entries.size(); ++i) text += (i ? ", " : "") + entries[i];
    return text + "]}";
}

// Four copies of the template below it, ten deep: 1,398,101 objects from eleven small files.
std::vector<std::pair<std::string, std::string>> FourfoldChain() {
    std::vector<std::pair<std::string, std::string>> files = {{"D0", R"({"name": "d"})"}};
    for (int k = 1; k <= 10; ++k) {
        const std::string below = R"({"template": "D)" + std::to_string(k - 1) + R"("})";
        files.emplace_back("D" + std::to_string(k),
                           R"({"name": "d", "children": [)" + below + ", " + below + ", " + below + ", " + below + "]}");
    }
    return files;
}

class FileLimitsTest : public ::testing::TestWithParam<LimitCase> {};

// Counts a file sets that drive allocations or loops are refused past their limit, with the file, the
// JSON pointer and the limit in the message, before anything is allocated for them.
TEST_P(FileLimitsTest, ACountPastItsLimitIsRefused) {
    const LimitCase& c = GetParam();
    const testing::TestAssets assets;
    assets.Write("templates/Block.json", R"({"name": "Block"})");
    for (const auto& [name, text] : c.templates) assets.Write("templates/" + name + ".json", text);
    const ProjectSettings settings;
    SceneAssets reader(assets.Folder(), settings);
    const ReadResult<ScenePlan> read = reader.ParseScene("B", c.scene);
    EXPECT_EQ(read.value, nullptr);
    EXPECT_EQ(read.error, c.expected);
}

TEST(FileLimits, CountsAtTheirLimitAreRead) {
    const testing::TestAssets assets;
    const ProjectSettings settings;
    SceneAssets reader(assets.Folder(), settings);
    const ReadResult<ScenePlan> read = reader.ParseScene(
        "B", Objects({R"({"name": "p", "components": [{"component": "Pool", "capacity": 4096}]})",
                      R"({"name": "e", "components": [{"component": "ParticleEffect", "count": 4096}]})"}));
    EXPECT_NE(read.value, nullptr) << read.error;
}

const std::string kPool = R"({"name": "p", "components": [{"component": "Pool", "capacity": 2147483647}]})";
const std::string kBurst = R"({"name": "e", "components": [{"component": "ParticleEffect", "count": 2147483647}]})";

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
                  "templates included)"}),
    [](const ::testing::TestParamInfo<LimitCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace platform
