#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "characters/BulkSearch.h"

namespace {

using platform::Vec3;

// A board drawn row by row, the first row the highest z: '#' a free block, '+' a walkable point
// without one (outline over captured ground), '.' nothing to walk on.
struct Board {
    std::vector<std::string> rows;

    char At(const Vec3& p) const {
        const int x = static_cast<int>(p.x), z = static_cast<int>(rows.size()) - 1 - static_cast<int>(p.z);
        if (z < 0 || z >= static_cast<int>(rows.size()) || x < 0 || x >= static_cast<int>(rows[z].size()))
            return '.';
        return rows[static_cast<std::size_t>(z)][static_cast<std::size_t>(x)];
    }
    std::vector<Vec3> FreeBlocks() const {
        std::vector<Vec3> free;
        for (std::size_t z = 0; z < rows.size(); ++z)
            for (std::size_t x = 0; x < rows[z].size(); ++x)
                if (rows[z][x] == '#')
                    free.push_back({static_cast<float>(x), 0, static_cast<float>(rows.size() - 1 - z)});
        return free;
    }
    std::optional<Vec3> FirstStep(const Vec3& from, const Vec3& heading) const {
        return BulkSearch(FreeBlocks()).FirstStep(from, heading, [this](const Vec3&, const Vec3& to) {
            return At(to) != '.';
        });
    }
};

// A 3 × 3 bulk (its inner block at (2, 1)) with a strip one block wide running right from it, then up.
const Board kStrip{{
    ".......+.",
    ".......+.",
    ".###...+.",
    ".###++++.",
    ".###.....",
}};

TEST(BulkSearchTest, TheFirstStepStartsTheShortestWalkToAnInnerBlock) {
    const struct {
        const char* what;
        Vec3 from, heading;
        std::optional<Vec3> step;
    } cases[] = {
        {"the strip's end, walking up: the way ahead is shut, it turns back",
         {7, 0, 4},
         Vec3::Forward(),
         Vec3::Back()},
        {"walking up the strip: no turning back while the way ahead is open",
         {7, 0, 2},
         Vec3::Forward(),
         Vec3::Forward()},
        {"the strip's corner, walking right: it turns back", {7, 0, 1}, Vec3::Right(), Vec3::Left()},
        {"the strip's corner, walking down: it turns toward the bulk", {7, 0, 1}, Vec3::Back(), Vec3::Left()},
        {"walking right along the strip: on to the corner", {5, 0, 1}, Vec3::Right(), Vec3::Right()},
        {"the bulk's edge, walking down: a turn in", {3, 0, 1}, Vec3::Back(), Vec3::Left()},
        {"an inner block itself", {2, 0, 1}, Vec3::Left(), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(kStrip.FirstStep(c.from, c.heading), c.step) << c.what;
}

TEST(BulkSearchTest, NoInnerBlockWithinReachGivesNoStep) {
    const Board thin{{
        "####.###",
        "#..#.###",
        "####.###",
    }};
    EXPECT_EQ(thin.FirstStep({0, 0, 0}, Vec3::Right()),
              std::nullopt);  // a ring of strips, cut off from the 3 × 3
    EXPECT_NE(thin.FirstStep({5, 0, 0}, Vec3::Left()), std::nullopt);
}

}  // namespace
