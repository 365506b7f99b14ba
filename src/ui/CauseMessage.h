#pragma once

namespace platform {
class Text;
}

// Puts the sentence for why the level in play ended into an end page's label; leaves it as it is while
// the level runs (or without a match controller).
void ShowCauseMessage(platform::Text* _label);
