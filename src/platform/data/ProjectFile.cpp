/*
 * Reads the project settings and the build's scene list from JSON text. Each parser checks the
 * syntax, the top-level object and its keys, then the values, and stops at the first error.
 * Results gather in a local object that is moved to the output only at the end. Errors travel as
 * strings, with an empty one meaning success, which is why every helper's result is tested with
 * empty().
 */
#include "platform/data/ProjectFile.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/data/FieldCodec.h"
#include "platform/data/SceneAssets.h"

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

// An empty pointer means the whole document and is shown as "/".
std::string Error(const char* file, const std::string& pointer, const std::string& reason) {
    return std::string(file) + ": " + (pointer.empty() ? "/" : pointer) + ": " + reason;
}

// Only parsing is guarded here. A get of the wrong type would throw past the callers, so the
// readers below test a value's type before reading it.
bool Parse(const std::string_view text, Json& out) {
    try {
        out = Json::parse(text);
        return true;
    } catch (const Json::exception&) {
        return false;
    }
}

std::string CheckKeys(const char* file, const Json& j, std::initializer_list<const char*> allowed) {
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; }))
            return Error(file, "/" + it.key(), "unknown key \"" + it.key() + "\"");
    return "";
}

std::string ReadTags(const Json& j, ProjectSettings& s) {
    const char* file = "project.json";
    if (!j.is_array()) return Error(file, "/tags", "expected an array of strings");
    // "Untagged" comes first whatever the file says, and repeats are dropped: ["Player",
    // "Untagged", "Player"] gives Untagged, Player.
    s.tags = {"Untagged"};
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_string() || j[i].get<std::string>().empty())
            return Error(file, "/tags/" + std::to_string(i), "expected a tag name");
        const std::string tag = j[i].get<std::string>();
        if (std::find(s.tags.begin(), s.tags.end(), tag) == s.tags.end()) s.tags.push_back(tag);
    }
    return "";
}

std::string ReadLayers(const Json& j, ProjectSettings& s) {
    const char* file = "project.json";
    if (!j.is_object()) return Error(file, "/layers", "expected an object of layer numbers");
    // The file's layers replace the defaults entirely instead of adding to them, so the built-in
    // names must be listed again and are checked at the end.
    s.layers = {};
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string at = "/layers/" + it.key();
        if (!it.value().is_number_integer()) return Error(file, at, "expected an integer");
        const auto n = it.value().get<std::int64_t>();
        // Must come before the number is used as an index; it also keeps the layer bit shifts in
        // ReadIgnoredPairs below 32.
        if (n < 0 || n >= ProjectSettings::kLayerCount) return Error(file, at, "a layer number is 0 to 31");
        if (it.key().empty()) return Error(file, at, "a layer has a name");
        auto& slot = s.layers[static_cast<std::size_t>(n)];
        // Two names may not share a number: with "Water": 4 followed by "Mud": 4, the error is
        // reported at Mud and names Water.
        if (!slot.empty()) return Error(file, at, "layer " + std::to_string(n) + " is already \"" + slot + "\"");
        slot = it.key();
    }
    // An unused slot is an empty string, so this catches a missing "Default" as well as another
    // name in its place.
    if (s.layers[ProjectSettings::kDefaultLayer] != "Default") return Error(file, "/layers", "\"Default\" must be layer 0");
    if (s.layers[ProjectSettings::kIgnoreRaycastLayer] != "Ignore Raycast")
        return Error(file, "/layers", "\"Ignore Raycast\" must be layer 2");
    return "";
}

std::string ReadIgnoredPairs(const Json& j, ProjectSettings& s) {
    const char* file = "project.json";
    if (!j.is_array()) return Error(file, "/ignoreCollisions", "expected an array of layer pairs");
    for (std::size_t i = 0; i < j.size(); ++i) {
        const std::string at = "/ignoreCollisions/" + std::to_string(i);
        const Json& pair = j[i];
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
            return Error(file, at, "expected two layer names");
        const int a = s.NameToLayer(pair[0].get<std::string>());
        const int b = s.NameToLayer(pair[1].get<std::string>());
        // The pointer ends in the position of the bad name, the first one if both are unknown.
        // Negative results must not reach the shifts and indexes below.
        if (a < 0 || b < 0) return Error(file, at + (a < 0 ? "/0" : "/1"), "unknown layer");
        // The matrix holds one bit mask per layer and is kept symmetric: for layers 3 and 5, row 3
        // loses bit 5 and row 5 loses bit 3. Naming one layer twice stops it colliding with
        // itself.
        s.collisionMatrix[static_cast<std::size_t>(a)] &= ~(1u << b);
        s.collisionMatrix[static_cast<std::size_t>(b)] &= ~(1u << a);
    }
    return "";
}

}  // namespace

std::string ProjectFile::ParseProject(const std::string_view text, ProjectSettings& out) {
    const char* file = "project.json";
    Json j;
    if (!Parse(text, j)) return Error(file, "", "malformed JSON");
    if (!j.is_object()) return Error(file, "", "expected an object");
    if (std::string e = CheckKeys(file, j, {"tags", "layers", "fixedStep", "ignoreCollisions"}); !e.empty()) return e;
    ProjectSettings s;  // built apart, so a refused file changes nothing
    if (j.contains("tags"))
        if (std::string e = ReadTags(j["tags"], s); !e.empty()) return e;
    if (j.contains("layers"))
        if (std::string e = ReadLayers(j["layers"], s); !e.empty()) return e;
    if (j.contains("fixedStep")) {
        const Json& step = j["fixedStep"];
        // The type test comes first because get<double> throws on a string.
        if (!step.is_number() || !ProjectSettings::StepInRange(step.get<double>()))
            return Error(file, "/fixedStep",
                         "expected a number of seconds from " + FormatBound(ProjectSettings::kMinFixedStep) + " to " +
                             FormatBound(ProjectSettings::kMaxFixedStep));
        s.fixedStep = step.get<float>();
    }
    // Must follow the layers step, because the pairs are looked up by name in s; without "layers"
    // in the file, the default names apply.
    if (j.contains("ignoreCollisions"))
        if (std::string e = ReadIgnoredPairs(j["ignoreCollisions"], s); !e.empty()) return e;
    out = std::move(s);
    return "";
}

std::string ProjectFile::ParseBuildList(const std::string_view text, std::vector<std::string>& out) {
    const char* file = "build.json";
    Json j;
    if (!Parse(text, j)) return Error(file, "", "malformed JSON");
    if (!j.is_object()) return Error(file, "", "expected an object");
    if (std::string e = CheckKeys(file, j, {"scenes"}); !e.empty()) return e;
    // The contains test comes first because j["scenes"] on a non-const object would insert a null
    // member. An empty list is refused, so a successful parse yields at least one scene.
    if (!j.contains("scenes") || !j["scenes"].is_array() || j["scenes"].empty())
        return Error(file, "/scenes", "expected an array of at least one scene name");
    std::vector<std::string> scenes;
    for (std::size_t i = 0; i < j["scenes"].size(); ++i) {
        const Json& name = j["scenes"][i];
        if (!name.is_string() || !SceneAssets::IsPlainName(name.get<std::string>()))
            return Error(file, "/scenes/" + std::to_string(i), "expected a scene name (letters, digits, '_' and '-')");
        scenes.push_back(name.get<std::string>());
    }
    out = std::move(scenes);
    return "";
}

}  // namespace platform
