/*
 * Hashes the assets folder with 64-bit FNV-1a and appends the result to the version. Each file
 * feeds its relative path, then its bytes, into one running hash, so the order of files matters.
 */
#include "app/BuildId.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <system_error>
#include <vector>

namespace app {

namespace {

constexpr std::uint64_t kFnvPrime = 1099511628211ull;

void Mix(std::uint64_t& hash, const char* data, const std::size_t size) {
    // Without the unsigned cast, bytes from 0x80 up would be sign-extended where char is signed
    // and change the hash.
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ static_cast<unsigned char>(data[i])) * kFnvPrime;
}

void MixFile(std::uint64_t& hash, const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The last read usually falls short and fails, yet gcount still reports its bytes, so the loop
    // mixes that tail too.
    char buffer[1 << 14];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) Mix(hash, buffer, static_cast<std::size_t>(in.gcount()));
}

}  // namespace

std::string BuildId::Of(const std::filesystem::path& assets) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(assets, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    // Directory iteration has no fixed order; sorting makes equal folders hash alike.
    std::sort(files.begin(), files.end());
    std::uint64_t hash = 14695981039346656037ull;
    for (const auto& file : files) {
        const std::string relative = file.lexically_relative(assets).generic_string();
        Mix(hash, relative.c_str(), relative.size() + 1);  // the terminator keeps names apart from bytes
        MixFile(hash, file);
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return std::string(BOARDCUT_VERSION) + "+assets." + hex;
}

}  // namespace app
