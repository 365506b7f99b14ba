#pragma once

namespace platform {

class Engine;
class SceneObject;

// An engine service (physics, input, tweens, rendering, audio ...). The engine calls each service at its
// moments of the frame, in the order the services were added; a service overrides the moments it uses.
class Service {
public:
    virtual ~Service() = default;

    virtual void BeginFrame() {}                   // 1. input
    virtual void PhysicsStep(float /*dt*/) {}      // 4. after the fixed-step callbacks of each step
    virtual void AfterDelayedCalls(float /*scaledDt*/) {}  // 5. the tween runner's moment
    virtual void Render() {}                       // 8. skipped headless
    virtual void ObjectDestroyed(SceneObject&) {}  // an object is about to be freed
    virtual void ObjectsMoved() {}                 // transforms changed since the last call (see Engine)
};

}  // namespace platform
