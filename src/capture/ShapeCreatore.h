#pragma once

#include "platform/scene/Component.h"

// An empty component some scenes carry; it does nothing on start or in any frame.
class ShapeCreatore : public platform::Component {};
