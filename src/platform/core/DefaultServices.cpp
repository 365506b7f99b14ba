#include "platform/core/DefaultServices.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace platform {

void AddDefaultServices(Engine& engine) {
    engine.AddService(std::make_unique<Input>());
}

}  // namespace platform
