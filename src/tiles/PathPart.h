#pragma once

#include "tiles/Tile.h"

// A stretched tile of a character's trail; pooled. The trail gives it its owner and touch rule.
class PathPart : public Tile {};
