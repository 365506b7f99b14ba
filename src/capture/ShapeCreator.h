#pragma once

#include <vector>

#include "platform/math/Vec3.h"
#include "platform/render/OutlineShape.h"
#include "platform/scene/Component.h"

// Holds outline shapes set in the scene (drawn in the editor as black dots of radius 2 at their points).
class ShapeCreator : public platform::Component {
  public:
    std::vector<platform::OutlineShape> shapes;
    bool showShapesList = false;  // editor tooling only
    float handleRadius = 0.5f;    // editor tooling only

    // The first shape's points, the list itself. Throws std::out_of_range when there is no shape.
    std::vector<platform::Vec3>& GetLevelShape() { return shapes.at(0).points; }
};
