#include "platform/ui/UiRenderer.h"

#include "platform/render/Gl.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/Window.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontFiles.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProceduralSprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextLayoutCache.h"
#include "platform/ui/UiShaders.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTree.h"

namespace platform {

namespace {

constexpr std::size_t kAtlasesKept = 12;
constexpr float kRoundedShare = 0.25f;  // "rounded" without a radius: a quarter of the short side
constexpr float kLeastCover = 0.05f;    // of the window's pixels, for a cover worth presenting the scene around

struct ShapeVertex {
    float x, y;            // window pixels
    float localX, localY;  // from the centre
    float halfW, halfH;
    Rgba colour;
    float sprite, radius, fillMethod, fillOrigin;
    float fillAmount, clockwise;
};

// The flat part of a rounded rectangle or a near-circle, as half sizes from its centre: a cross, whose
// column is `corner` wide and `edge` tall and whose row `edge` wide and `corner` tall (the square
// `corner` when both are the same, as in a circle).
struct FlatCross {
    Vec2 corner;  // clear of the corners' rounding
    Vec2 edge;    // clear of the edge's antialiased pixel
};

struct TextVertex {
    float x, y, u, v;
    Rgba colour;
};

struct Program {
    GLuint id = 0;
    GLint screen = -1;  // the window's size in pixels

    bool Build(const char* vertex, const char* fragment, const char* name, const char* shared = "") {
        id = ShaderProgram::Build(vertex, fragment, name, shared);
        if (id) screen = glGetUniformLocation(id, "screen");
        return id != 0;
    }
    void Use(const Vec2 screenSize) const {
        glUseProgram(id);
        glUniform2f(screen, screenSize.x, screenSize.y);
    }
    void Destroy() const {
        if (id) glDeleteProgram(id);
    }
};

struct AtlasEntry {
    std::unique_ptr<GlyphAtlas> atlas;
    GLuint texture = 0;
    std::uint64_t uploaded = 0;  // the atlas's pixels version in the texture
    std::uint64_t lastUsed = 0;

    void Upload() {
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas->Width(), atlas->Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas->Pixels().data());
        uploaded = atlas->PixelsVersion();
    }
};

Rgba Multiply(const Rgba a, const Rgba b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A vertex array with one buffer, attributes given as (count of floats) in order.
struct VertexStream {
    GLuint vao = 0;
    GLuint buffer = 0;

    void Create(const std::vector<int>& layout, const GLsizei stride) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &buffer);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        std::size_t offset = 0;
        for (GLuint i = 0; i < layout.size(); ++i) {
            glEnableVertexAttribArray(i);
            glVertexAttribPointer(i, layout[i], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
            offset += static_cast<std::size_t>(layout[i]) * sizeof(float);
        }
        glBindVertexArray(0);
    }
    void Destroy() {
        if (buffer) glDeleteBuffers(1, &buffer);
        if (vao) glDeleteVertexArrays(1, &vao);
    }
    template <class V>
    void Draw(const std::vector<V>& vertices) const {
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(V)), vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
        glBindVertexArray(0);
    }
};

}  // namespace

struct UiRenderer::Impl {
    Engine& engine;
    Window& window;
    std::unique_ptr<Font> regular, bold;
    Program flatProgram, plainProgram, textProgram;
    // Built at an icon's first draw: each icon's own (a linear fill at most), and for any sprite with
    // any fill (nullopt). A program that does not build stays here with no id, not tried again.
    std::map<std::optional<ProceduralSprite>, Program> iconPrograms;
    GLint textAtlas = -1;
    VertexStream shapes, texts;
    std::vector<ShapeVertex> shapeVertices;
    const Program* shapeProgram = nullptr;  // the program of the pending shape vertices
    bool shapeBlend = true;                 // whether they blend (an opaque flat colour need not)
    std::vector<TextVertex> textVertices;
    GLuint textTexture = 0;  // the atlas of the pending text vertices
    std::map<std::pair<bool, int>, AtlasEntry> atlases;
    TextLayoutCache layouts;
    std::set<std::string> unknownSprites;
    std::uint64_t frame = 0;
    Vec2 screen;
    std::vector<UiTree::Node> nodes;   // this frame's, in draw order
    std::optional<std::size_t> dim;    // the dim's node among them
    std::optional<Rect> cover;
    Rgba dimColour;
    bool dimming = false;              // drawing under a dim that is already on the scene

    Impl(Engine& e, Window& w) : engine(e), window(w) {}
    ~Impl();
    std::string Start();
    void Draw(const UiTree::Node& node, bool withImage = true);
    Rgba ColourOf(const UiTree::Node& node, const Image& image) const;
    bool IsDim(const UiTree::Node& node) const;
    Rgba UnderDim(Rgba colour) const;
    float RadiusOf(const UiTree::Node& node, const Image& image, ProceduralSprite sprite) const;
    std::pair<Vec2, Vec2> QuadOf(ProceduralSprite sprite, const Program& program, Vec2 half, Vec2 grown) const;
    std::optional<Rect> OpaqueInside(const UiTree::Node& node) const;
    void DrawImage(const UiTree::Node& node, const Image& image);
    const Program& ProgramFor(ProceduralSprite sprite, const Image& image, float fill, float radius, float turn);
    const Program& IconProgram(std::optional<ProceduralSprite> sprite);
    static std::optional<FlatCross> FlatCrossOf(ProceduralSprite sprite, Vec2 half, float radius);
    void PushCross(Vec2 centre, Vec2 grown, const FlatCross& cross, const ShapeVertex& shape, bool opaque);
    void UseShapes(const Program& program, bool blend);
    void PushQuad(Vec2 centre, Vec2 lo, Vec2 hi, const ShapeVertex& shape);
    void DrawText(const UiTree::Node& node, const Text& text);
    void FlushShapes();
    void FlushText();
    AtlasEntry* AtlasFor(bool boldFace, int pixelSize);
    ProceduralSprite SpriteOf(const std::string& name);
};

UiRenderer::Impl::~Impl() {
    for (auto& [key, entry] : atlases) glDeleteTextures(1, &entry.texture);
    shapes.Destroy();
    texts.Destroy();
    flatProgram.Destroy();
    plainProgram.Destroy();
    for (const auto& [sprite, program] : iconPrograms) program.Destroy();
    textProgram.Destroy();
}

std::string UiRenderer::Impl::Start() {
    std::string error;
    const std::optional<FontFiles> files = FontFiles::Locate(&error);
    if (!files) return error;
    regular = Font::Load(files->regular, &error);
    if (regular) bold = Font::Load(files->bold, &error);
    if (!regular || !bold) return error;
    const bool built =
        flatProgram.Build(UiShaders::kShapeVertex, UiShaders::kFlatFragment, "UI rectangle") &&
        plainProgram.Build(UiShaders::kShapeVertex, UiShaders::kPlainFragment, "UI shape", UiShaders::kShapeFunctions) &&
        textProgram.Build(UiShaders::kTextVertex, UiShaders::kTextFragment, "UI text");
    if (!built) return "the UI shaders do not build on this OpenGL";
    textAtlas = glGetUniformLocation(textProgram.id, "atlas");
    shapes.Create({2, 2, 2, 4, 4, 2}, sizeof(ShapeVertex));
    texts.Create({2, 2, 4}, sizeof(TextVertex));
    return {};
}

ProceduralSprite UiRenderer::Impl::SpriteOf(const std::string& name) {
    if (const auto sprite = ProceduralSpriteNamed(name)) return *sprite;
    if (unknownSprites.insert(name).second) Log::Warning("UI: no sprite named \"" + name + "\"; drawn as a rectangle");
    return ProceduralSprite::Rectangle;
}

void UiRenderer::Impl::Draw(const UiTree::Node& node, const bool withImage) {
    if (const Image* image = node.object.GetComponent<Image>(); withImage && image && image->Enabled())
        DrawImage(node, *image);
    if (const Text* text = node.object.GetComponent<Text>(); text && text->Enabled()) DrawText(node, *text);
}

// The image's colour as drawn: a button's tint, the canvas groups' alpha.
Rgba UiRenderer::Impl::ColourOf(const UiTree::Node& node, const Image& image) const {
    Rgba colour = image.color;
    if (const Button* button = node.object.GetComponent<Button>(); button && button->Enabled())
        colour = Multiply(colour, button->Tint(engine.Get<UiSystem>().IsPressed(node.object)));
    colour.a *= node.alpha;
    return colour;
}

// A page's dim: an unturned plain rectangle over the whole window, filled whole, that shows what is
// under it through it.
bool UiRenderer::Impl::IsDim(const UiTree::Node& node) const {
    const Rect r = node.screenRect;
    const Vec2 top = r.Max();
    if (r.min.x > 0.0f || r.min.y > 0.0f || top.x < screen.x || top.y < screen.y) return false;
    const Image* image = node.object.GetComponent<Image>();
    if (!image || !image->Enabled() || image->fillAmount < 1.0f || image->cornerRadius > 0.0f) return false;
    if (ProceduralSpriteNamed(image->sprite) != ProceduralSprite::Rectangle) return false;
    if (node.object.transform().EulerAngles().z != 0.0f) return false;
    const float alpha = ColourOf(node, *image).a;
    return alpha > 0.0f && alpha < 1.0f;
}

// What a colour drawn under the dim shows once the dim is over it: the dim mixed into it, its alpha kept
// (blending it so equals blending it and then the dim).
Rgba UiRenderer::Impl::UnderDim(const Rgba colour) const {
    const float a = dimColour.a;
    return {colour.r + (dimColour.r - colour.r) * a, colour.g + (dimColour.g - colour.g) * a,
            colour.b + (dimColour.b - colour.b) * a, colour.a};
}

void UiRenderer::Impl::DrawImage(const UiTree::Node& node, const Image& image) {
    Rgba colour = ColourOf(node, image);
    if (dimming) colour = UnderDim(colour);
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    const Rect r = node.screenRect;
    if (colour.a <= 0.0f || fill <= 0.0f || r.size.x <= 0.0f || r.size.y <= 0.0f) return;
    if (textTexture) FlushText();
    const ProceduralSprite sprite = SpriteOf(image.sprite);
    const float radius = RadiusOf(node, image, sprite);
    // A turned image keeps its shape in its own space; only the quad's corners turn on the screen.
    const float turn = node.object.transform().EulerAngles().z * (3.14159265f / 180.0f);
    const Program& program = ProgramFor(sprite, image, fill, radius, turn);
    if (!program.id) return;  // an icon's program that did not build (said in the log)
    const Vec2 half = r.size * 0.5f;
    const Vec2 centre = r.Center();
    const ShapeVertex shape{0, 0, 0, 0, half.x, half.y, colour, static_cast<float>(sprite), radius,
                            static_cast<float>(image.fillMethod), static_cast<float>(image.fillOrigin), fill,
                            image.fillClockwise ? 1.0f : 0.0f};
    const bool opaque = colour.a >= 1.0f;
    // A pixel of room for an antialiased edge; a flat rectangle has none (a dim over the window stays in it).
    const Vec2 grown = &program == &flatProgram ? half : half + Vec2{1, 1};
    if (const std::optional<FlatCross> cross = &program == &plainProgram && turn == 0.0f && fill >= 1.0f
                                                   ? FlatCrossOf(sprite, half, radius) : std::nullopt) {
        PushCross(centre, grown, *cross, shape, opaque);
        return;
    }
    UseShapes(program, !(opaque && &program == &flatProgram));
    const auto [lo, hi] = QuadOf(sprite, program, half, grown);
    const float cosTurn = std::cos(turn), sinTurn = std::sin(turn);
    const int corners[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    for (const auto& c : corners) {
        ShapeVertex v = shape;
        v.localX = c[0] ? hi.x : lo.x;
        v.localY = c[1] ? hi.y : lo.y;
        v.x = centre.x + v.localX * cosTurn - v.localY * sinTurn;
        v.y = centre.y + v.localX * sinTurn + v.localY * cosTurn;
        shapeVertices.push_back(v);
    }
}

// The quad to shade, as its corners from the image's centre: the image and `grown` around it, or for an
// icon drawn by its own program the box its shape reaches and a pixel around it (the program for any
// sprite draws its whole quad).
std::pair<Vec2, Vec2> UiRenderer::Impl::QuadOf(const ProceduralSprite sprite, const Program& program, const Vec2 half,
                                               const Vec2 grown) const {
    const auto any = iconPrograms.find(std::nullopt);
    if (sprite <= ProceduralSprite::Circle || (any != iconPrograms.end() && &program == &any->second))
        return {grown * -1.0f, grown};
    const float s = std::min(half.x, half.y);
    const Rect extent = UiShaders::IconExtent(sprite);
    return {{std::max(-grown.x, extent.min.x * s - 1.0f), std::max(-grown.y, extent.min.y * s - 1.0f)},
            {std::min(grown.x, extent.Max().x * s + 1.0f), std::min(grown.y, extent.Max().y * s + 1.0f)}};
}

// The corners' radius in pixels.
float UiRenderer::Impl::RadiusOf(const UiTree::Node& node, const Image& image, const ProceduralSprite sprite) const {
    const Vec2 size = node.screenRect.size;
    const float unitsToPixels = std::min(std::abs(node.pixelScale.x), std::abs(node.pixelScale.y));
    const float radius = std::max(image.cornerRadius, 0.0f) * unitsToPixels;
    return sprite == ProceduralSprite::Rounded && radius <= 0.0f ? kRoundedShare * std::min(size.x, size.y) : radius;
}

// The whole pixels that the node's image fills with one opaque colour as DrawImage draws it (no blend):
// an unturned rectangle whole, or the flat inside of a rounded one or of a near-circle.
std::optional<Rect> UiRenderer::Impl::OpaqueInside(const UiTree::Node& node) const {
    const Image* image = node.object.GetComponent<Image>();
    if (!image || !image->Enabled() || image->fillAmount < 1.0f || ColourOf(node, *image).a < 1.0f) return std::nullopt;
    const std::optional<ProceduralSprite> sprite = ProceduralSpriteNamed(image->sprite);
    if (!sprite || *sprite > ProceduralSprite::Circle || node.object.transform().EulerAngles().z != 0.0f) return std::nullopt;
    const Rect r = node.screenRect;
    const Vec2 half = r.size * 0.5f;
    const float radius = RadiusOf(node, *image, *sprite);
    std::optional<Vec2> inner;
    if (*sprite == ProceduralSprite::Rectangle && radius <= 0.0f) {
        inner = half;
    } else if (const std::optional<FlatCross> cross = FlatCrossOf(*sprite, half, radius)) {
        const Vec2 column{cross->corner.x, cross->edge.y}, row{cross->edge.x, cross->corner.y};
        inner = column.x * column.y >= row.x * row.y ? column : row;
    }
    if (!inner) return std::nullopt;
    const Vec2 lo{std::max(std::ceil(r.Center().x - inner->x), 0.0f), std::max(std::ceil(r.Center().y - inner->y), 0.0f)};
    const Vec2 hi{std::min(std::floor(r.Center().x + inner->x), screen.x), std::min(std::floor(r.Center().y + inner->y), screen.y)};
    if (hi.x <= lo.x || hi.y <= lo.y) return std::nullopt;
    return Rect{lo, hi - lo};
}

// The cross inside a rounded rectangle or an ellipse of that half size whose every pixel the shape covers
// whole (a pixel's distance to its edge at least one inside); none when it is too small to be worth draws
// of its own. An ellipse's distance is exact for a circle only: near-circles only.
std::optional<FlatCross> UiRenderer::Impl::FlatCrossOf(const ProceduralSprite sprite, const Vec2 half, const float radius) {
    constexpr float kLeast = 8.0f;  // pixels, each way from the centre
    if (half.x < kLeast || half.y < kLeast) return std::nullopt;
    FlatCross cross;
    if (sprite == ProceduralSprite::Circle) {
        if (std::max(half.x, half.y) > 1.25f * std::min(half.x, half.y)) return std::nullopt;
        // Its corners on the circle at 30 degrees from an axis: about the largest cross inside it.
        cross.corner = half * 0.5f - Vec2{2, 2};
        cross.edge = half * 0.8660254f - Vec2{2, 2};
    } else {
        const float rounding = std::min(radius, std::min(half.x, half.y));
        cross.edge = half - Vec2{1, 1};
        cross.corner = {std::clamp(half.x - rounding - 1.0f, 0.0f, cross.edge.x),
                        std::clamp(half.y - rounding - 1.0f, 0.0f, cross.edge.y)};
    }
    const bool column = cross.corner.x >= kLeast && cross.edge.y >= kLeast;
    const bool row = cross.edge.x >= kLeast && cross.corner.y >= kLeast;
    if (!column && !row) return std::nullopt;
    return cross;
}

// The quad from -grown to grown as a 5x5 grid cut at the cross's sides: the cross's cells in one colour
// by the flat program, the others (the edge and the corners) by the plain one's distance field. Each
// row's run of cells of one kind is one quad.
void UiRenderer::Impl::PushCross(const Vec2 centre, const Vec2 grown, const FlatCross& cross, const ShapeVertex& shape,
                                 const bool opaque) {
    const float xs[6] = {-grown.x, -cross.edge.x, -cross.corner.x, cross.corner.x, cross.edge.x, grown.x};
    const float ys[6] = {-grown.y, -cross.edge.y, -cross.corner.y, cross.corner.y, cross.edge.y, grown.y};
    const auto flat = [](const int i, const int j) { return (i == 2 && j >= 1 && j <= 3) || (j == 2 && i >= 1 && i <= 3); };
    for (const bool flatCells : {true, false}) {
        UseShapes(flatCells ? flatProgram : plainProgram, !(flatCells && opaque));
        for (int j = 0; j < 5; ++j)
            for (int i = 0, end = 1; i < 5; i = end++) {
                while (end < 5 && flat(end, j) == flat(i, j)) ++end;
                if (flat(i, j) == flatCells && xs[end] > xs[i] && ys[j + 1] > ys[j])
                    PushQuad(centre, {xs[i], ys[j]}, {xs[end], ys[j + 1]}, shape);
            }
    }
}

// Later vertices go to that program's batch, with or without blending; a change draws what is pending.
void UiRenderer::Impl::UseShapes(const Program& program, const bool blend) {
    if (shapeProgram != &program || shapeBlend != blend) FlushShapes();
    shapeProgram = &program;
    shapeBlend = blend;
}

// An unturned quad from lo to hi, in pixels from the shape's centre.
void UiRenderer::Impl::PushQuad(const Vec2 centre, const Vec2 lo, const Vec2 hi, const ShapeVertex& shape) {
    const auto at = [&](const float x, const float y) {
        ShapeVertex v = shape;
        v.x = centre.x + x;
        v.y = centre.y + y;
        v.localX = x;
        v.localY = y;
        return v;
    };
    const ShapeVertex a = at(lo.x, lo.y), b = at(hi.x, lo.y), c = at(hi.x, hi.y), d = at(lo.x, hi.y);
    shapeVertices.insert(shapeVertices.end(), {a, b, c, a, c, d});
}

// The cheapest program that draws the image as it is: an unturned plain rectangle, filled whole, needs
// no distance field (the dim behind a page covers the window); rectangles, rounded rectangles, ellipses
// and linear fills need the plain program's; an icon its own; the pie fill the one for any sprite.
const Program& UiRenderer::Impl::ProgramFor(const ProceduralSprite sprite, const Image& image, const float fill,
                                            const float radius, const float turn) {
    if (sprite == ProceduralSprite::Rectangle && radius <= 0.0f && fill >= 1.0f && turn == 0.0f) return flatProgram;
    if (image.fillMethod == FillMethod::Radial360 && fill < 1.0f) return IconProgram(std::nullopt);
    return sprite <= ProceduralSprite::Circle ? plainProgram : IconProgram(sprite);
}

const Program& UiRenderer::Impl::IconProgram(const std::optional<ProceduralSprite> sprite) {
    if (const auto it = iconPrograms.find(sprite); it != iconPrograms.end()) return it->second;
    Program& program = iconPrograms[sprite];
    const char* const function = sprite ? UiShaders::IconFunction(*sprite) : nullptr;
    const std::string fragment = function ? "#define ICON " + std::string(function) + "\n" + UiShaders::kIconFragment
                                          : std::string(UiShaders::kIconFragment);
    const std::string name = function ? "UI icon " + std::string(function) : std::string("UI icon");
    program.Build(UiShaders::kShapeVertex, fragment.c_str(), name.c_str(), UiShaders::kShapeFunctions);
    return program;
}

void UiRenderer::Impl::DrawText(const UiTree::Node& node, const Text& text) {
    Rgba colour = text.color;
    colour.a *= node.alpha;
    if (dimming) colour = UnderDim(colour);
    const float pixelSize = text.fontSize * std::abs(node.pixelScale.y);
    if (text.text.empty() || colour.a <= 0.0f || !(pixelSize >= 1.0f)) return;
    const int baked = static_cast<int>(std::lround(std::min(pixelSize, static_cast<float>(GlyphAtlas::kLargestPixelSize))));
    AtlasEntry* entry = AtlasFor(text.bold, baked);
    if (!entry) return;
    FlushShapes();
    if (textTexture && textTexture != entry->texture) FlushText();
    const Font& font = text.bold ? *bold : *regular;
    const std::vector<TextLayout::Quad>& quads =
        layouts.Layout(&text, font, *entry->atlas, {text.text, pixelSize, node.screenRect, text.alignment, text.wrap});
    if (entry->uploaded != entry->atlas->PixelsVersion()) {  // new glyphs: what is pending draws from the old ones
        FlushText();
        entry->Upload();
    }
    textTexture = entry->texture;
    for (const TextLayout::Quad& q : quads) {
        const Vec2 lo = q.screen.min, hi = q.screen.Max();
        const TextVertex a{lo.x, lo.y, q.u0, q.v1, colour}, b{hi.x, lo.y, q.u1, q.v1, colour};
        const TextVertex c{hi.x, hi.y, q.u1, q.v0, colour}, d{lo.x, hi.y, q.u0, q.v0, colour};
        textVertices.insert(textVertices.end(), {a, b, c, a, c, d});
    }
}

AtlasEntry* UiRenderer::Impl::AtlasFor(const bool boldFace, const int pixelSize) {
    const auto key = std::make_pair(boldFace, pixelSize);
    if (auto it = atlases.find(key); it != atlases.end()) {
        it->second.lastUsed = frame;
        return &it->second;
    }
    std::unique_ptr<GlyphAtlas> atlas = GlyphAtlas::Create(boldFace ? *bold : *regular, pixelSize);
    if (!atlas) return nullptr;
    if (atlases.size() >= kAtlasesKept) {
        FlushText();  // the pending text may use the atlas that goes
        auto oldest = std::min_element(atlases.begin(), atlases.end(),
                                       [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
        glDeleteTextures(1, &oldest->second.texture);
        atlases.erase(oldest);
    }
    AtlasEntry entry;
    entry.atlas = std::move(atlas);
    glGenTextures(1, &entry.texture);
    entry.Upload();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    entry.lastUsed = frame;
    return &atlases.emplace(key, std::move(entry)).first->second;
}

void UiRenderer::Impl::FlushShapes() {
    if (shapeVertices.empty()) return;
    shapeProgram->Use(screen);
    if (!shapeBlend) glDisable(GL_BLEND);
    shapes.Draw(shapeVertices);
    if (!shapeBlend) glEnable(GL_BLEND);
    shapeVertices.clear();
}

void UiRenderer::Impl::FlushText() {
    if (!textVertices.empty()) {
        textProgram.Use(screen);
        glUniform1i(textAtlas, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textTexture);
        texts.Draw(textVertices);
        textVertices.clear();
    }
    textTexture = 0;
}

UiRenderer::UiRenderer(Engine& engine, Window& window) : impl_(std::make_unique<Impl>(engine, window)) {
    error_ = impl_->Start();
    if (window.Width() > 0 && window.Height() > 0)
        engine.Get<UiSystem>().SetScreenSize({static_cast<float>(window.Width()), static_cast<float>(window.Height())});
}

UiRenderer::~UiRenderer() = default;

void UiRenderer::Prepare() {
    Impl& d = *impl_;
    d.nodes.clear();
    d.dim.reset();
    d.cover.reset();
    if (!Ready()) return;
    d.screen = {static_cast<float>(d.window.Width()), static_cast<float>(d.window.Height())};
    if (d.screen.x <= 0.0f || d.screen.y <= 0.0f) return;
    UiSystem& ui = d.engine.Get<UiSystem>();
    ui.SetScreenSize(d.screen);
    ui.SetSafeArea(d.window.SafeAreaInsets());
    const std::vector<Canvas*> canvases = ui.CanvasesInDrawOrder();
    UiTree::Walk(canvases, d.screen, ui.SafeAreaInsets(), [&d](const UiTree::Node& node) { d.nodes.push_back(node); });
    for (std::size_t i = d.nodes.size(); i-- > 0;)
        if (d.IsDim(d.nodes[i])) {
            d.dim = i;
            d.dimColour = d.ColourOf(d.nodes[i], *d.nodes[i].object.GetComponent<Image>());
            break;
        }
    float covered = kLeastCover * d.screen.x * d.screen.y;
    for (const UiTree::Node& node : d.nodes)
        if (const std::optional<Rect> inside = d.OpaqueInside(node); inside && inside->size.x * inside->size.y >= covered) {
            d.cover = inside;
            covered = inside->size.x * inside->size.y;
        }
}

std::optional<Rect> UiRenderer::Cover() const { return impl_->cover; }

std::optional<Rgba> UiRenderer::Dim() const {
    if (!impl_->dim) return std::nullopt;
    return impl_->dimColour;
}

void UiRenderer::Render(const bool dimDrawn) {
    Impl& d = *impl_;
    if (d.nodes.empty()) return;
    ++d.frame;
    glViewport(0, 0, d.window.Width(), d.window.Height());
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const std::optional<std::size_t> drawn = dimDrawn ? d.dim : std::nullopt;  // the dim on the scene already
    for (std::size_t i = 0; i < d.nodes.size(); ++i) {
        d.dimming = drawn && i < *drawn;
        d.Draw(d.nodes[i], !(drawn && i == *drawn));
    }
    d.dimming = false;
    d.FlushShapes();
    d.FlushText();
    d.layouts.EndFrame();
    d.nodes.clear();
    glDisable(GL_BLEND);
    glUseProgram(0);
}

}  // namespace platform
