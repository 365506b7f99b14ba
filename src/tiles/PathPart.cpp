/*
 * Makes PathPart loadable from data by binding three members inherited from Tile.
 */
#include "tiles/PathPart.h"

#include "platform/data/Registration.h"
#include "platform/render/MaterialField.h"

BOARDCUT_REGISTER_COMPONENT(PathPart, "PathPart") {
    type.Field("mesh", &PathPart::mesh).Field("player", &PathPart::player).Field("enemy", &PathPart::enemy);
}
