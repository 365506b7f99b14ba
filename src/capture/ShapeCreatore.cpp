/*
 * Registers ShapeCreatore by name, without fields, as it holds no state.
 */
#include "capture/ShapeCreatore.h"

#include "platform/data/Registration.h"

BOARDCUT_REGISTER_COMPONENT(ShapeCreatore, "ShapeCreatore") {}
