#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/core/Service.h"
#include "platform/render/Material.h"

namespace platform {

// Materials by name, loaded once from `<folder>/<name>.json` and shared from then on. A file reads
//   {"color": [r, g, b] or [r, g, b, a], "texture": "name"}     channels 0..1, texture optional
// Bad files give a clear error ("assets/materials/red.json: /color/1: expected a number in 0..1") and
// no material; nothing is cached for them, so a fixed file loads on the next request.
class MaterialLibrary : public Service {
public:
    explicit MaterialLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

    MaterialRef Get(const std::string& name, std::string* error = nullptr);  // null on error
    void Add(MaterialRef material);          // one made in code; replaces a loaded one of that name
    const std::filesystem::path& Folder() const { return folder_; }

    // Reads one material file; on failure returns null and sets `error` (file, JSON pointer, reason).
    static MaterialRef LoadFile(const std::filesystem::path& file, const std::string& name, std::string& error);

private:
    std::filesystem::path folder_;
    std::map<std::string, MaterialRef, std::less<>> cache_;
};

}  // namespace platform
