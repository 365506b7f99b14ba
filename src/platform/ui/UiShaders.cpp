/*
 * Holds the GLSL that draws the UI's shapes, icons and text, plus two lookups that tell a caller
 * which icon function to compile in and how far that icon reaches. The shape vertex stage carries
 * window pixels to clip space and hands on the offset from the centre. Apart from the flat one,
 * the shape fragment stages turn that offset into a signed distance and the distance into a soft
 * edge, then scale the alpha by it and by the fill. Icon names, reaches and the sprite numbers in
 * AnyIcon describe the same functions, so a change to an icon must be carried through all three.
 */
#include "platform/ui/UiShaders.h"

namespace platform {

// Window pixels map to clip space with y up: on a screen 1000 pixels wide, x = 250 gives 250 /
// 1000 * 2 - 1 = -0.5. The flat outputs come from a single vertex of each triangle, so all
// vertices of an image must carry the same half size, colour, shape and fill; vLocal alone is
// interpolated. Distances are taken from local and not from position, so a turned quad keeps its
// shape. The quad has to run half a pixel past the shape, because coverage is clamp(0.5 - d) and
// is still 0.25 at d = 0.25.
const char* const UiShaders::kShapeVertex = R"(
layout(location = 0) in vec2 position;  // window pixels
layout(location = 1) in vec2 local;     // pixels from the rectangle's centre
layout(location = 2) in vec2 halfSize;  // pixels
layout(location = 3) in vec4 colour;
layout(location = 4) in vec4 shape;     // sprite, corner radius (pixels), fill method, fill origin
layout(location = 5) in vec2 fill;      // amount, clockwise
uniform vec2 screen;
out vec2 vLocal;
flat out vec2 vHalf;
flat out vec4 vColour;
flat out vec4 vShape;
flat out vec2 vFill;
void main() {
    vLocal = local;
    vHalf = halfSize;
    vColour = colour;
    vShape = shape;
    vFill = fill;
    gl_Position = vec4(position / screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Shared by both shape programs (ShaderProgram puts it in front of both stages: functions only). Distances
// are in pixels, negative inside.
const char* const UiShaders::kShapeFunctions = R"(
float Box(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float Ellipse(vec2 p, vec2 halfSize) {
    vec2 q = p / halfSize;
    float gradient = max(length(p / (halfSize * halfSize)), 1e-4);
    return (length(q) - 1.0) * length(q) / gradient;
}
// The share of a pixel inside a horizontal (method 0) or vertical (1) fill; shape.w is the fill's origin.
float LinearFill(vec2 local, vec2 halfSize, vec4 shape, float amount) {
    if (amount >= 1.0) return 1.0;
    int method = int(shape.z + 0.5);
    int origin = int(shape.w + 0.5);
    vec2 fromMin = local + halfSize;
    float along = method == 0 ? fromMin.x : fromMin.y;
    float size = method == 0 ? 2.0 * halfSize.x : 2.0 * halfSize.y;
    float x = origin == 1 ? size - along : along;
    return clamp(amount * size - x + 0.5, 0.0, 1.0);
}
)";

// An unturned plain rectangle, filled whole: its colour and nothing else.
const char* const UiShaders::kFlatFragment = R"(
flat in vec4 vColour;
out vec4 fragColour;
void main() { fragColour = vColour; }
)";

// Rectangles, rounded rectangles and ellipses with a linear fill: nearly every pixel the UI covers, so
// this program holds nothing else (a software rasteriser runs every branch of a shader for every pixel).
const char* const UiShaders::kPlainFragment = R"(
in vec2 vLocal;
flat in vec2 vHalf;
flat in vec4 vColour;
flat in vec4 vShape;
flat in vec2 vFill;
out vec4 fragColour;
void main() {
    float d = vShape.x > 1.5 ? Ellipse(vLocal, vHalf) : Box(vLocal, vHalf, min(vShape.y, min(vHalf.x, vHalf.y)));
    float coverage = clamp(0.5 - d, 0.0, 1.0) * LinearFill(vLocal, vHalf, vShape, vFill.x);
    fragColour = vec4(vColour.rgb, vColour.a * coverage);
}
)";

// The icons, each a function of a point in a [-1, 1] square (the largest centred one) that gives its
// distance and may shade the point. Built with ICON defined as one of them, the program draws that icon
// alone (with a linear fill): a software rasteriser runs every branch of a shader for every pixel, so a
// program that could draw any icon would cost every icon's shape on each. Built without, it draws any
// sprite (the number in vShape.x, following ProceduralSprite) with any fill, the pie fill included.
const char* const UiShaders::kIconFragment = R"(
in vec2 vLocal;
flat in vec2 vHalf;
flat in vec4 vColour;
flat in vec4 vShape;
flat in vec2 vFill;
out vec4 fragColour;

const float PI = 3.14159265;

float Segment(vec2 p, vec2 a, vec2 b) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h);
}
float Triangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                     vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}
float Ring(vec2 p, float r, float w) { return abs(length(p) - r) - w; }
float Cross(vec2 a, vec2 b) { return a.x * b.y - a.y * b.x; }
vec2 Dir(float degrees) { return vec2(cos(radians(degrees)), sin(radians(degrees))); }

float Shackle(vec2 p, float lift, float rightLeg) {
    vec2 c = vec2(0.0, 0.18 + lift);
    float arc = p.y > c.y ? Ring(p - c, 0.34, 0.1) : 1e3;
    float left = Segment(p, vec2(-0.34, c.y), vec2(-0.34, -0.1)) - 0.1;
    float right = Segment(p, vec2(0.34, c.y), vec2(0.34, c.y - rightLeg)) - 0.1;
    return min(arc, min(left, right));
}
float Lock(vec2 p, float lift, float rightLeg) {
    float body = Box(p - vec2(0.0, -0.34), vec2(0.6, 0.44), 0.14);
    float hole = min(length(p - vec2(0.0, -0.26)) - 0.11, Box(p - vec2(0.0, -0.42), vec2(0.045, 0.14), 0.02));
    return max(min(body, Shackle(p, lift, rightLeg)), -hole);
}
// A loudspeaker facing right.
float Speaker(vec2 p) {
    float box = Box(p - vec2(-0.52, 0.0), vec2(0.16, 0.2), 0.04);
    float cone = min(Triangle(p, vec2(-0.4, -0.2), vec2(-0.4, 0.2), vec2(0.02, 0.56)),
                     Triangle(p, vec2(-0.4, -0.2), vec2(0.02, 0.56), vec2(0.02, -0.56))) - 0.02;
    return min(box, cone);
}
// An eighth note.
float Note(vec2 p) {
    vec2 h = p - vec2(-0.22, -0.46);
    float head = length(vec2(h.x * 0.8 + h.y * 0.35, h.y * 1.15)) - 0.22;
    float stem = Segment(p, vec2(-0.02, -0.42), vec2(-0.02, 0.64)) - 0.065;
    float flag = Segment(p, vec2(-0.02, 0.64), vec2(0.38, 0.3)) - 0.08;
    return min(head, min(stem, flag));
}

float PlayIcon(vec2 p, inout float shade) {
    return Triangle(p, vec2(-0.4, -0.62), vec2(-0.4, 0.62), vec2(0.68, 0.0)) - 0.06;
}
// An arc open at the upper right, its arrowhead on top pointing the way it turns (counter-clockwise).
float ReplayIcon(vec2 p, inout float shade) {
    float ring = Ring(p, 0.56, 0.12);
    vec2 a = Dir(38.0), b = Dir(90.0);
    float gap = max(-Cross(a, p), -Cross(p, b));  // negative inside the wedge between a and b
    ring = max(ring, -gap);
    float head = Triangle(p, vec2(0.08, 0.56 + 0.3), vec2(0.08, 0.56 - 0.3), vec2(-0.3, 0.56)) - 0.02;
    return min(ring, head);
}
float SkipIcon(vec2 p, inout float shade) {
    p.x += 0.04;
    float first = Triangle(p, vec2(-0.76, -0.5), vec2(-0.76, 0.5), vec2(-0.06, 0.0)) - 0.03;
    float second = Triangle(p, vec2(-0.06, -0.5), vec2(-0.06, 0.5), vec2(0.64, 0.0)) - 0.03;
    return min(min(first, second), Box(p - vec2(0.72, 0.0), vec2(0.08, 0.53), 0.03));
}
float CoinIcon(vec2 p, inout float shade) {
    float r = length(p);
    shade = r < 0.64 ? 0.88 : 1.0;
    return max(r - 0.92, -Ring(p, 0.68, 0.045));
}
float LockIcon(vec2 p, inout float shade) { return Lock(p, 0.0, 0.3); }
float UnlockIcon(vec2 p, inout float shade) { return Lock(p, 0.26, 0.1); }
// Eight rounded teeth around a disc with a hole: each point is turned into its tooth's sector.
float SettingsIcon(vec2 p, inout float shade) {
    float step = 2.0 * PI / 8.0;
    float sector = round(atan(p.y, p.x) / step) * step;
    vec2 q = mat2(cos(sector), -sin(sector), sin(sector), cos(sector)) * p;
    float tooth = Box(q - vec2(0.74, 0.0), vec2(0.18, 0.13), 0.05);
    float body = length(p) - 0.64;
    return max(min(body, tooth), -(length(p) - 0.27));
}
// The speaker with two sound waves.
float SoundIcon(vec2 p, inout float shade) {
    vec2 q = p - vec2(0.02, 0.0);
    float wedge = abs(atan(q.y, q.x)) - radians(48.0);  // negative inside the waves' opening
    float waves = max(min(Ring(q, 0.3, 0.06), Ring(q, 0.58, 0.06)), wedge * 0.6);
    return min(Speaker(p), waves);
}
// The speaker with a cross beside it.
float SoundOffIcon(vec2 p, inout float shade) {
    vec2 q = p - vec2(0.5, 0.0);
    return min(Speaker(p), min(Segment(q, vec2(-0.22, -0.22), vec2(0.22, 0.22)),
                               Segment(q, vec2(-0.22, 0.22), vec2(0.22, -0.22))) - 0.07);
}
float MusicIcon(vec2 p, inout float shade) { return Note(p); }
// An arrow along +x: a long head on a short shaft, so that it shows its way at any turn (a play
// triangle is nearly equilateral: turned a third of the way round it looks the same).
float PointerIcon(vec2 p, inout float shade) {
    float head = Triangle(p, vec2(0.02, -0.5), vec2(0.02, 0.5), vec2(0.86, 0.0)) - 0.04;
    return min(head, Box(p - vec2(-0.3, 0.0), vec2(0.34, 0.15), 0.05));
}
// The note struck through.
float MusicOffIcon(vec2 p, inout float shade) {
    return min(Note(p), Segment(p, vec2(-0.7, -0.7), vec2(0.7, 0.7)) - 0.07);
}

#ifdef ICON

void main() {
    float s = min(vHalf.x, vHalf.y);
    float shade = 1.0;
    float d = ICON(vLocal / s, shade) * s;
    float coverage = clamp(0.5 - d, 0.0, 1.0) * LinearFill(vLocal, vHalf, vShape, vFill.x);
    fragColour = vec4(vColour.rgb * shade, vColour.a * coverage);
}

#else

float AnyIcon(int sprite, vec2 p, inout float shade) {
    if (sprite == 3) return PlayIcon(p, shade);
    if (sprite == 4) return ReplayIcon(p, shade);
    if (sprite == 5) return SkipIcon(p, shade);
    if (sprite == 6) return CoinIcon(p, shade);
    if (sprite == 7) return LockIcon(p, shade);
    if (sprite == 8) return UnlockIcon(p, shade);
    if (sprite == 10) return SoundIcon(p, shade);
    if (sprite == 11) return SoundOffIcon(p, shade);
    if (sprite == 12) return MusicIcon(p, shade);
    if (sprite == 13) return MusicOffIcon(p, shade);
    if (sprite == 14) return PointerIcon(p, shade);
    return SettingsIcon(p, shade);
}

float FillMask() {
    if (int(vShape.z + 0.5) != 2) return LinearFill(vLocal, vHalf, vShape, vFill.x);
    float amount = vFill.x;
    if (amount >= 1.0) return 1.0;
    int origin = int(vShape.w + 0.5);
    float start = origin == 0 ? -0.5 * PI : origin == 1 ? 0.0 : origin == 2 ? 0.5 * PI : PI;
    float a = atan(vLocal.y, vLocal.x);
    float turn = mod(vFill.y > 0.5 ? start - a : a - start, 2.0 * PI);
    return turn <= amount * 2.0 * PI ? 1.0 : 0.0;
}

void main() {
    int sprite = int(vShape.x + 0.5);
    float shade = 1.0;
    float d;
    if (sprite <= 1) {
        d = Box(vLocal, vHalf, min(vShape.y, min(vHalf.x, vHalf.y)));
    } else if (sprite == 2) {
        d = Ellipse(vLocal, vHalf);
    } else {
        float s = min(vHalf.x, vHalf.y);
        d = AnyIcon(sprite, vLocal / s, shade) * s;
    }
    float coverage = clamp(0.5 - d, 0.0, 1.0) * FillMask();
    fragColour = vec4(vColour.rgb * shade, vColour.a * coverage);
}

#endif
)";

// The returned text serves as the ICON macro, so it must match a function name in kIconFragment
// letter for letter, and that function must take (vec2, inout float) as main calls it. A wrong
// name shows up when the shader is compiled, not when the C++ is. A new icon also needs a branch
// in AnyIcon under its own sprite number: a number without one ends in SettingsIcon, so a
// forgotten branch draws the toothed disc instead of failing. The strings are literals, so nobody
// frees them.
const char* UiShaders::IconFunction(const ProceduralSprite sprite) {
    switch (sprite) {
        case ProceduralSprite::Play: return "PlayIcon";
        case ProceduralSprite::Replay: return "ReplayIcon";
        case ProceduralSprite::Skip: return "SkipIcon";
        case ProceduralSprite::Coin: return "CoinIcon";
        case ProceduralSprite::Lock: return "LockIcon";
        case ProceduralSprite::Unlock: return "UnlockIcon";
        case ProceduralSprite::Settings: return "SettingsIcon";
        case ProceduralSprite::Sound: return "SoundIcon";
        case ProceduralSprite::SoundOff: return "SoundOffIcon";
        case ProceduralSprite::Music: return "MusicIcon";
        case ProceduralSprite::MusicOff: return "MusicOffIcon";
        case ProceduralSprite::Pointer: return "PointerIcon";
        // These are measured against the image's full half size, not in the centred square the
        // icons use, so they have no function to name. A caller must test for nullptr before it
        // builds an ICON program.
        case ProceduralSprite::Rectangle:
        case ProceduralSprite::Rounded:
        case ProceduralSprite::Circle: return nullptr;
    }
    // Reached when the value matches no enumerator, such as one cast from an integer. The switch
    // has no default, so a compiler that warns about unhandled enumerators can point out a newly
    // added sprite.
    return nullptr;
}

// Read off the functions above: their pieces' reach, rounding included, a little over.
Rect UiShaders::IconExtent(const ProceduralSprite sprite) {
    // Takes two corners and gives the lowest corner and the size, so the cases below read as left,
    // bottom, right, top. Play's -0.48 to 0.76 becomes a width of 1.24.
    const auto box = [](const float x0, const float y0, const float x1, const float y1) {
        return Rect{{x0, y0}, {x1 - x0, y1 - y0}};
    };
    // One unit is half the shorter side of the image: on an image of 40 by 100 pixels, 0.7 is 14
    // pixels. A box that is too small cuts the icon off when the quad is trimmed to it, while one
    // that is too large costs only empty pixels, so these numbers must grow with the pieces they
    // cover.
    switch (sprite) {
        // Subtracting 0.06 from the triangle's distance pushes its edges out by that much: x from
        // -0.46 to 0.74 and y to 0.68 either way, with 0.02 to spare.
        case ProceduralSprite::Play: return box(-0.48f, -0.7f, 0.76f, 0.7f);
        // The ring reaches 0.56 + 0.12 = 0.68. The arrowhead sits on top of it and goes higher, to
        // 0.56 + 0.3 + 0.02 = 0.88, so the box is not symmetric in y.
        case ProceduralSprite::Replay: return box(-0.7f, -0.7f, 0.7f, 0.9f);
        // SkipIcon adds 0.04 to p.x, which moves the drawing left by 0.04: the left edge is at
        // -0.76 - 0.03 - 0.04 = -0.83 and the bar ends at 0.72 + 0.08 - 0.04 = 0.76. A Box keeps
        // its corner radius inside its half size, so the bar's rounding adds nothing.
        case ProceduralSprite::Skip: return box(-0.85f, -0.56f, 0.78f, 0.56f);
        // The disc's radius of 0.92 decides this alone, since the ring at 0.68 is cut out of it.
        case ProceduralSprite::Coin: return box(-0.94f, -0.94f, 0.94f, 0.94f);
        // The body gives the sides (0.6) and the bottom (-0.34 - 0.44 = -0.78), the shackle's arc
        // the top (0.18 + 0.34 + 0.1 = 0.62).
        case ProceduralSprite::Lock: return box(-0.62f, -0.8f, 0.62f, 0.64f);
        // The same body as Lock, with the shackle lifted by 0.26, so the top moves from 0.62 to
        // 0.88.
        case ProceduralSprite::Unlock: return box(-0.62f, -0.8f, 0.62f, 0.9f);
        // The speaker's box sets the left at -0.52 - 0.16 = -0.68 and the outer wave the right at
        // 0.02 + 0.58 + 0.06 = 0.66.
        case ProceduralSprite::Sound: return box(-0.7f, -0.7f, 0.7f, 0.7f);
        // The cross ends further right than the waves would, at 0.5 + 0.22 + 0.07 = 0.79. The cone
        // sets the height at 0.56 + 0.02 = 0.58.
        case ProceduralSprite::SoundOff: return box(-0.7f, -0.6f, 0.81f, 0.6f);
        // The flag gives the right (0.38 + 0.08 = 0.46) and the top (0.64 + 0.08 = 0.72). The
        // head's y is scaled by 1.15, so it reaches 0.22 / 1.15, about 0.19, below its centre at
        // -0.46.
        case ProceduralSprite::Music: return box(-0.55f, -0.68f, 0.5f, 0.75f);
        // The stroke's ends at 0.7 + 0.07 = 0.77 lie beyond the note on all four sides, so the
        // note does not matter here.
        case ProceduralSprite::MusicOff: return box(-0.8f, -0.8f, 0.8f, 0.8f);
        // The shaft starts at -0.3 - 0.34 = -0.64 and the tip ends at 0.86 + 0.04 = 0.9. The
        // head's half height is 0.5 + 0.04 = 0.54.
        case ProceduralSprite::Pointer: return box(-0.7f, -0.58f, 0.94f, 0.58f);
        // The teeth reach 0.74 + 0.18 = 0.92 in eight directions, so a tighter box would save next
        // to nothing.
        case ProceduralSprite::Settings:
        case ProceduralSprite::Rectangle:
        case ProceduralSprite::Rounded:
        case ProceduralSprite::Circle: break;
    }
    return box(-1.0f, -1.0f, 1.0f, 1.0f);
}

// Uses the same pixel to clip space mapping as kShapeVertex; the two must stay alike, or labels
// would shift against the images they lie on. The colour is interpolated here, so a glyph has one
// even colour when its vertices agree.
const char* const UiShaders::kTextVertex = R"(
layout(location = 0) in vec2 position;  // window pixels
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 colour;
uniform vec2 screen;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = uv;
    vColour = colour;
    gl_Position = vec4(position / screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The atlas is read for its red channel alone, as the glyph's coverage, and the text colour comes
// from the vertices. A colour alpha of 0.8 over a texel of 0.5 gives 0.4. The rgb is left
// unmultiplied, so blending has to apply the alpha.
const char* const UiShaders::kTextFragment = R"(
in vec2 vUv;
in vec4 vColour;
uniform sampler2D atlas;
out vec4 fragColour;
void main() { fragColour = vec4(vColour.rgb, vColour.a * texture(atlas, vUv).r); }
)";

}  // namespace platform
