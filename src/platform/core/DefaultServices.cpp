#include "platform/core/DefaultServices.h"

#include "platform/core/Engine.h"

namespace platform {

void AddDefaultServices(Engine& /*engine*/) {}

}  // namespace platform
