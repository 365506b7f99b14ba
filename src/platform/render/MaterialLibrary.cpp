/*
 * Loads materials from JSON files and keeps them by name, so that repeated requests share one
 * object. Get looks in the cache first, then checks the name and hands the path to LoadFile, which
 * stops at the first problem and describes it. Add puts a ready material straight into the same
 * cache, without a file or a name check.
 */
#include "platform/render/MaterialLibrary.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace platform {

namespace {

// The name becomes a file name directly inside the folder, so separators are refused: "a/b" fails,
// "tile_blue" passes.
bool ValidName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name != "." && name != "..";
}

// Reads the colour array at /color; returns false with `reason` and the pointer of the bad element.
bool ReadColor(const nlohmann::json& value, Rgba& out, std::string& where, std::string& reason) {
    where = "/color";
    if (!value.is_array() || value.size() < 3 || value.size() > 4) {
        reason = "expected an array of 3 or 4 numbers";
        return false;
    }
    // Alpha stays 1 when only three numbers are given: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto& c = value[i];
        // The type test must come first, because get<double> throws on a value that is not a
        // number.
        if (!c.is_number() || c.get<double>() < 0.0 || c.get<double>() > 1.0) {
            where = "/color/" + std::to_string(i);
            reason = "expected a number in 0..1";
            return false;
        }
        channels[i] = c.get<float>();
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace

MaterialRef MaterialLibrary::LoadFile(const std::filesystem::path& file, const std::string& name,
                                      std::string& error) {
    const std::string label = file.generic_string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = label + ": cannot open the material file";
        return nullptr;
    }
    // The last argument turns exceptions off; bad input then gives a discarded value, tested
    // below.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        error = label + ": not valid JSON";
        return nullptr;
    }
    if (!doc.is_object()) {
        error = label + ": expected an object";
        return nullptr;
    }
    auto material = std::make_shared<Material>();
    material->name = name;
    // Without a "color" key the material keeps the default colour of Rgba.
    if (const auto it = doc.find("color"); it != doc.end()) {
        std::string where;
        std::string reason;
        if (!ReadColor(*it, material->color, where, reason)) {
            error = label + ": " + where + ": " + reason;
            return nullptr;
        }
    }
    if (const auto it = doc.find("texture"); it != doc.end()) {
        if (!it->is_string()) {
            error = label + ": /texture: expected a string";
            return nullptr;
        }
        material->texture = it->get<std::string>();
    }
    // Unknown keys are errors, so a misspelt "colour" is reported instead of silently leaving the
    // default.
    for (const auto& [key, value] : doc.items()) {
        if (key != "color" && key != "texture") {
            error = label + ": /" + key + ": unknown field (expected \"color\" or \"texture\")";
            return nullptr;
        }
    }
    return material;
}

MaterialRef MaterialLibrary::Get(const std::string& name, std::string* error) {
    // A hit skips the name check and leaves `error` untouched.
    if (const auto it = cache_.find(name); it != cache_.end()) return it->second;
    std::string reason;
    MaterialRef material;
    if (!ValidName(name))
        reason = "bad material name \"" + name + "\"";
    else
        material = LoadFile(folder_ / (name + ".json"), name, reason);
    if (!material) {
        if (error) *error = reason;
        return nullptr;
    }
    cache_.emplace(name, material);
    return material;
}

void MaterialLibrary::Add(MaterialRef material) {
    if (!material) return;
    // Replaces only the cache entry: whoever holds the earlier material keeps it until they ask
    // again.
    cache_[material->name] = std::move(material);
}

}  // namespace platform
