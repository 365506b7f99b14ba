/*
 * Registers the ShapeCreator component and binds its three public members to fields of the same
 * names.
 */
#include "capture/ShapeCreator.h"

#include "platform/data/Registration.h"

BOARDCUT_REGISTER_COMPONENT(ShapeCreator, "ShapeCreator") {
    type.Field("shapes", &ShapeCreator::shapes)
        .Field("showShapesList", &ShapeCreator::showShapesList)
        .Field("handleRadius", &ShapeCreator::handleRadius);
}
