#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"

namespace {

// A component with an update, to time the per-frame dispatch over many objects.
class Spinner : public platform::Component {
public:
    void Update() override { angle += time().DeltaTime(); }
    float angle = 0.0f;
};

// Passive components (a resting board) must cost nothing per frame.
class Passive : public platform::Component {};

void BM_FrameDispatch(benchmark::State& state) {
    platform::Engine engine;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine.CreateObject("spinner").AddComponent<Spinner>();
    for (int i = 0; i < count * 10; ++i) engine.CreateObject("block").AddComponent<Passive>();
    engine.Step();
    for (auto _ : state) engine.Step();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameDispatch)->Arg(100)->Arg(1000);

}  // namespace
