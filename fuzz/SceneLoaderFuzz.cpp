// libFuzzer target: any bytes given as a scene file or a template file are read without a crash, and a
// scene that reads is built and torn down.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/data/SceneAssets.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
    platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::Engine engine;
    platform::SceneAssets assets(std::filesystem::path("/nonexistent"), engine.settings());
    const auto scene = assets.ParseScene("Fuzz", text);
    if (scene.value) engine.Construct([&] { scene.value->Build(engine, nullptr); });
    const auto prefab = assets.ParseTemplate("Fuzz", text);
    if (prefab.value) engine.Instantiate(*prefab.value);
    engine.Step();
    return 0;
}
