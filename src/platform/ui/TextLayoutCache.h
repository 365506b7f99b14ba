#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

namespace platform {

class Font;
class GlyphAtlas;

// The layouts of the labels being drawn, kept from frame to frame: a label is laid out again only when
// its text, size, rectangle, alignment, wrapping or atlas packing changes, not every frame. A layout adds
// the glyphs its text needs to the atlas first. Labels not laid out between two EndFrame calls are
// forgotten. A label is known by its address only to find its entry: every input is compared, so another
// label at a freed one's address gets its own layout.
class TextLayoutCache {
public:
    struct Request {
        std::string_view text;
        float pixelSize = 0.0f;
        Rect box;
        TextAnchor alignment = TextAnchor::MiddleCenter;
        bool wrap = true;
    };

    const std::vector<TextLayout::Quad>& Layout(const void* label, const Font& font, GlyphAtlas& atlas,
                                                const Request& request);
    void EndFrame();
    std::size_t Size() const { return entries_.size(); }
    std::uint64_t LayoutsMade() const { return layoutsMade_; }  // since construction, cached answers not counted

private:
    struct Entry {
        std::string text;
        float pixelSize = 0.0f;
        Rect box;
        TextAnchor alignment = TextAnchor::MiddleCenter;
        bool wrap = true;
        std::uint64_t packing = 0;  // the atlas's packing the quads point into (unique to one atlas)
        std::vector<TextLayout::Quad> quads;
        bool used = false;  // since the last EndFrame
    };
    static bool Matches(const Entry& entry, const Request& request, std::uint64_t packing);

    std::unordered_map<const void*, Entry> entries_;
    std::uint64_t layoutsMade_ = 0;
};

}  // namespace platform
