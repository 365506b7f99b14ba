/*
 * Keeps running extremes of how the camera shows the board, the player's character and the rival
 * while a level is in play. AfterFrame drives it: on a level's first frame in play it has Follow
 * collect the blocks, then it measures the blocks still active through BoardProjection and folds
 * the result into the figures. Those figures run on across levels, since Follow resets none of
 * them. Json turns them into a fragment for a larger JSON object.
 */
#include "app/ViewStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "capture/EdgeManager_2.h"
#include "capture/GridManager.h"
#include "characters/BoardProjection.h"
#include "characters/CameraFollow.h"
#include "characters/CharacterBox.h"
#include "characters/EnemyControll.h"
#include "characters/PlayerControlle.h"
#include "match/GameController.h"
#include "match/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiSystem.h"
#include "tiles/Block.h"

namespace app {

namespace {

std::string Fraction(const bool known, const double value) {
    if (!known) return "null";
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

}  // namespace

// Blocks are recorded with their x and z once per level, so later frames need only ask which are
// still active.
void ViewStats::Follow(const platform::Engine& engine, GameController& game, const float planeY) {
    level_ = platform::Ref<GameController>(game);
    planeY_ = planeY;
    blocks_.clear();
    float x0 = INFINITY, x1 = -INFINITY, z0 = INFINITY, z1 = -INFINITY;
    for (Block* block : engine.FindObjectsOfType<Block>()) {
        const platform::Vec3 at = block->Position();
        blocks_.emplace_back(platform::Ref<Block>(*block), platform::Vec2{at.x, at.z});
        x0 = std::min(x0, at.x), x1 = std::max(x1, at.x), z0 = std::min(z0, at.z), z1 = std::max(z1, at.z);
    }
    // Taking centres one unit apart, a side holds its span plus one: x from 0 to 4 and z from 0 to
    // 2 give 5 * 3 = 15, and the board is a full rectangle if it has 15 blocks. One board that
    // fails keeps the flag false from then on.
    const double bounds = blocks_.empty() ? 0.0 : (std::round(x1 - x0) + 1.0) * (std::round(z1 - z0) + 1.0);
    figures_.opening.rectangle = figures_.opening.rectangle && bounds == static_cast<double>(blocks_.size());
}

void ViewStats::AfterFrame(const platform::Engine& engine) {
    GameController* game = GameController::instance.Get();
    if (!game || !game->InPlay()) return;
    const PlayerControlle* player = game->player.Get();
    const platform::Camera* camera = platform::Camera::Main(engine);
    const float aspect = platform::UiSystem::ScreenAspectOf(engine);
    // Written as a negation so that a NaN aspect is turned away too.
    if (!camera || !(aspect > 0.0f)) return;
    const platform::Vec3 feet = player->transform().Position();
    if (level_.Get() != game) Follow(engine, *game, feet.y);  // the level's first frame of play

    const platform::CameraView view = camera->ViewAt(aspect);
    cells_.clear();
    for (const auto& [block, cell] : blocks_)
        if (const Block* b = block.Get(); b && b->gameObject().ActiveInHierarchy()) cells_.push_back(cell);
    const EdgeManager_2* edge = EdgeManager_2::Instance.Get();
    const BoardOnScreen board = BoardProjection::Measure(
        view, cells_, edge ? BoardProjection::OutlineSamples(edge->points) : std::vector<platform::Vec2>{}, planeY_);

    Figures& f = figures_;
    ++f.frames;
    f.playerEdgeMin = std::min(f.playerEdgeMin, BoardProjection::EdgeDistance(view, CharacterBox::CornersAt(feet)));
    f.boardShareMin = std::min(f.boardShareMin, board.share);
    f.skyMax = std::max(f.skyMax, 1.0f - board.top);
    const LevelManager* manager = LevelManager::Instance.Get();
    if (const EnemyControll* rival = manager ? manager->enemy.Get() : nullptr;
        rival && rival->gameObject().ActiveInHierarchy()) {
        ++f.rivalFrames;
        if (BoardProjection::OnScreen(view, CharacterBox::MiddleAt(rival->transform().Position()))) ++f.rivalSeen;
    }
    const CameraFollow* follow = camera->GetComponent<CameraFollow>();
    // Without a CameraFollow the camera counts as settled.
    const bool partial = !board.whole && (!follow || follow->Settled());
    if (partial) {
        ++f.partialFrames;
        f.partialShareMin = std::min(f.partialShareMin, board.share);
    }
    const GridManager* grid = GridManager::Instance.Get();
    // Once a capture has taken blocks, the grid's free count differs from the blocks recorded, and
    // the opening's figures are left alone.
    if (!grid || static_cast<std::size_t>(grid->ActiveBlocksCount()) != blocks_.size()) return;
    Opening& o = f.opening;
    ++o.frames;
    o.shareMin = std::min(o.shareMin, board.share);
    if (partial) {
        ++o.partialFrames;
        o.partialShareMin = std::min(o.partialShareMin, board.share);
    }
}

// The minimums start at 1 and the maximum at 0, which would read as measurements, so a count of
// zero prints null instead. A rival seen on 3 of 4 frames gives 0.750.
std::string ViewStats::Json() const {
    const Figures& f = figures_;
    const bool played = f.frames > 0;
    const double seen = f.rivalFrames ? static_cast<double>(f.rivalSeen) / static_cast<double>(f.rivalFrames) : 0.0;
    return "\"view\":{\"playerEdgeMin\":" + Fraction(played, f.playerEdgeMin) +
           ",\"boardShareMin\":" + Fraction(played, f.boardShareMin) + ",\"skyMax\":" + Fraction(played, f.skyMax) +
           ",\"rivalOnScreen\":" + Fraction(f.rivalFrames > 0, seen) +
           ",\"partialShareMin\":" + Fraction(f.partialFrames > 0, f.partialShareMin) +
           ",\"frames\":" + std::to_string(f.frames) + "}";
}

}  // namespace app
