#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Writes RGBA pixels (top row first) as a PNG file; false with the reason in error when it cannot.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string* error);

}  // namespace platform

namespace platform {

// Reads a PNG file as RGBA pixels (top row first); false with the reason in error when it cannot.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba, std::string* error);

}  // namespace platform
