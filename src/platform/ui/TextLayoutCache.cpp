/*
 * Answers a label's layout from its stored entry while the request and the atlas packing are
 * unchanged, and otherwise rebuilds the entry in place. Each request marks its entry as used, and
 * EndFrame drops the unmarked ones and clears the marks for the next frame.
 */
#include "platform/ui/TextLayoutCache.h"

#include "platform/ui/GlyphAtlas.h"

namespace platform {

bool TextLayoutCache::Matches(const Entry& entry, const Request& request, const std::uint64_t packing) {
    return entry.packing == packing && entry.pixelSize == request.pixelSize && entry.box == request.box &&
           entry.alignment == request.alignment && entry.wrap == request.wrap && entry.text == request.text;
}

// The returned reference points into the map's entry: adding other labels leaves it valid, but a
// changed request for the same label rewrites it and EndFrame may erase it.
const std::vector<TextLayout::Quad>& TextLayoutCache::Layout(const void* label, const Font& font, GlyphAtlas& atlas,
                                                             const Request& request) {
    Entry& entry = entries_[label];
    entry.used = true;
    if (Matches(entry, request, atlas.Packing())) return entry.quads;
    atlas.Add(TextLayout::DecodeUtf8(request.text));  // may pack the atlas afresh: its packing is read after
    entry.text.assign(request.text);
    entry.pixelSize = request.pixelSize;
    entry.box = request.box;
    entry.alignment = request.alignment;
    entry.wrap = request.wrap;
    entry.packing = atlas.Packing();
    entry.quads = TextLayout::Layout(font, atlas, request.text, request.pixelSize, request.box, request.alignment,
                                     request.wrap);
    ++layoutsMade_;
    return entry.quads;
}

void TextLayoutCache::EndFrame() {
    std::erase_if(entries_, [](const auto& item) { return !item.second.used; });
    for (auto& [label, entry] : entries_) entry.used = false;
}

}  // namespace platform
