#pragma once

#include <string>

#include "platform/data/EnumNames.h"
#include "platform/math/Rgba.h"
#include "platform/scene/Component.h"

namespace platform {

// Where text sits inside its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
BOARDCUT_ENUM_NAMES(TextAnchor, {TextAnchor::UpperLeft, "UpperLeft"}, {TextAnchor::UpperCenter, "UpperCenter"},
                    {TextAnchor::UpperRight, "UpperRight"}, {TextAnchor::MiddleLeft, "MiddleLeft"},
                    {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
                    {TextAnchor::LowerLeft, "LowerLeft"}, {TextAnchor::LowerCenter, "LowerCenter"},
                    {TextAnchor::LowerRight, "LowerRight"})

// A text label drawn in its rectangle with the UI font (DejaVu Sans, or Bold). UTF-8; lines break at
// "\n" and, with wrap, between words that would pass the rectangle's width. Text may overflow the
// rectangle vertically. fontSize is the line's em size in canvas units.
class Text : public Component {
public:
    std::string text;
    Rgba color{1, 1, 1, 1};
    float fontSize = 48.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool wrap = true;
    bool raycastTarget = false;  // labels let the pointer through to the button under them

    void SetText(const std::string& _text) { text = _text; }  // for scene listeners (a button that relabels)
};

}  // namespace platform
