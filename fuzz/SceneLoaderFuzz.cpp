// libFuzzer target: any bytes given as a scene file or a template file are read without a crash, and a
// scene that reads is built and torn down. Names resolve against a small real assets folder (fuzz/assets:
// the game's project file, a few templates and materials), so templates, materials and their fields are
// fuzzed too. Seeds: fuzz/corpus/SceneLoaderFuzz.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/data/ProjectFile.h"
#include "platform/data/SceneAssets.h"
#include "platform/log/Log.h"

namespace {

const std::filesystem::path kAssets = BOARDCUT_FUZZ_ASSETS;

// The folder's tags and layers, read once: an entry naming them reads as in the game.
const platform::ProjectSettings& Settings() {
    static const platform::ProjectSettings settings = [] {
        platform::ProjectSettings read;
        std::string text;
        const std::string error = platform::ReadTextFile(kAssets / "project.json", text)
                                      ? platform::ProjectFile::ParseProject(text, read)
                                      : "cannot read " + (kAssets / "project.json").string();
        if (!error.empty()) {
            std::fprintf(stderr, "SceneLoaderFuzz: %s\n", error.c_str());
            std::abort();
        }
        return read;
    }();
    return settings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
    platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::Engine engine;
    engine.settings() = Settings();
    platform::SceneAssets assets(kAssets, engine.settings());
    const auto scene = assets.ParseScene("Fuzz", text);
    if (scene.value) engine.Construct([&] { scene.value->Build(engine, nullptr); });
    const auto prefab = assets.ParseTemplate("Fuzz", text);
    if (prefab.value) engine.Instantiate(*prefab.value);
    engine.Step();
    return 0;
}
