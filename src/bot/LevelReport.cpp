/*
 * Joins the fields into one flat JSON object. The cause goes in unescaped, so it must hold no
 * quote or backslash.
 */
#include "bot/LevelReport.h"

std::string LevelReport::Json() const {
    return "{\"level\":" + std::to_string(level) + ",\"shown\":" + std::to_string(shown) + ",\"result\":\"" +
           (won ? "win" : "lose") + "\",\"cause\":\"" + cause + "\",\"frames\":" + std::to_string(frames) +
           ",\"play\":" + std::to_string(play) + ",\"player\":" + std::to_string(player) +
           ",\"rival\":" + std::to_string(rival) + ",\"free\":" + std::to_string(free) + "}";
}
