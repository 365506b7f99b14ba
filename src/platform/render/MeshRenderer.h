#pragma once

#include <string>

#include "platform/render/Material.h"
#include "platform/render/MeshKind.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {

class MeshFilter;

// Draws a mesh with a shared material. Headless it only holds the state the renderer draws later;
// switching `sharedMaterial` is how a tile changes colour. While enabled it is on the window's draw list.
class MeshRenderer : public Component {
public:
    MaterialRef sharedMaterial;  // null draws nothing
    std::string mesh;            // mesh name ("box", "block", "character", ...: see MeshKind); a mesh
                                 // filter beside it that holds a mesh is drawn instead

    MeshKind Kind() const { return kind_; }  // what `mesh` named when the renderer was last enabled
    const MeshFilter* Filter() const;  // the mesh filter beside it, if any
    void UseFilter(MeshFilter& _filter);  // told by a filter added after the renderer

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Renderer;
    std::size_t drawSlot_ = 0;  // index in the renderer's draw list while on it
    MeshKind kind_ = MeshKind::Box;
    Ref<MeshFilter> filter_;  // found once, not by a component search for every renderer in every frame
};

}  // namespace platform
