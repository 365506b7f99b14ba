#pragma once

#include <string>

#include "platform/data/EnumNames.h"
#include "platform/math/Rgba.h"
#include "platform/scene/Component.h"

namespace platform {

// How a partly filled image is cut: along x, along y, or as a pie around its centre.
enum class FillMethod { Horizontal, Vertical, Radial360 };
BOARDCUT_ENUM_NAMES(FillMethod, {FillMethod::Horizontal, "Horizontal"}, {FillMethod::Vertical, "Vertical"},
                    {FillMethod::Radial360, "Radial360"})

// A UI image: a procedural sprite drawn over its rectangle in a colour, partly filled. Headless it only
// holds the state the UI renderer draws and the hit test reads.
// Sprites by name (see ProceduralSprite.h): "" a plain rectangle (rounded when cornerRadius > 0),
// "rounded" (cornerRadius, or a quarter of the short side when 0), "circle" (an ellipse filling the
// rectangle), and the icons "play", "replay", "skip", "coin", "lock", "unlock", "settings", "sound",
// "soundOff", "music", "musicOff", "pointer" (an arrow along +x), drawn in the largest centred square.
// The object's rotation about Z turns the drawing about the rectangle's centre (a turning gear, the
// rival's pointer); the pointer still hits the rectangle.
// fillOrigin: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right, 2 top,
// 3 left (the direction the pie starts from), turning clockwise unless fillClockwise is false.
class Image : public Component {
public:
    Rgba color;               // tint, alpha included
    float fillAmount = 1.0f;  // 0..1, the drawn share of a filled image
    std::string sprite;       // name of the procedural sprite; empty draws a plain rectangle
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float cornerRadius = 0.0f;  // canvas units; rounds the plain and "rounded" rectangles
    bool raycastTarget = true;  // takes the pointer (and hides it from the game) where it is drawn
};

}  // namespace platform
