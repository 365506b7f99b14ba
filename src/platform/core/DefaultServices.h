#pragma once

namespace platform {

class Engine;

// Adds the engine's standard services in frame order; each subsystem adds its own line here.
void AddDefaultServices(Engine& engine);

}  // namespace platform
