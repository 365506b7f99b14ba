/*
 * Writes RGBA pixels to a PNG file and reads them back, using stb for the format. WritePng encodes
 * into a string through AppendBytes and hands it to WriteFile; ReadPng lets stb open and decode
 * the file, then copies the pixels out.
 */
#include "platform/render/Screenshot.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

// stb may deliver the PNG in several pieces, so each is appended to the string passed as context.
void AppendBytes(void* context, void* data, const int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// stb's own file writer checks neither its writes nor the close, so a full disk passed for success:
// the PNG is made in memory and written here, every step checked.
bool WriteFile(const std::string& path, const std::string& bytes, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    // The flush forces buffered bytes out here, so that a full disk shows up as a failed write.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    // Saved before fclose, which runs even after a failed write and may overwrite errno.
    const int writeErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (written && closed) return true;
    error = "cannot write " + path + ": " + std::strerror(written ? errno : writeErrno);
    return false;
}

}  // namespace

bool WritePng(const std::string& path, const int width, const int height, const std::vector<std::uint8_t>& rgba,
              std::string* error) {
    std::string reason;
    // Widened before multiplying, so a large frame does not overflow int; a 2 x 2 frame needs
    // exactly 16 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        reason = "no frame to write";
    } else {
        std::string png;
        if (stbi_write_png_to_func(&AppendBytes, &png, width, height, 4, rgba.data(), width * 4) == 0)
            reason = "cannot encode the frame as PNG";
        else if (WriteFile(path, png, reason))
            return true;
    }
    if (error) *error = reason;
    return false;
}

}  // namespace platform

#include <stb_image.h>

namespace platform {

bool ReadPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba, std::string* error) {
    int channels = 0;
    // The 4 makes stb expand any layout to RGBA; channels receives the file's own count and goes
    // unused.
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) {
        if (error) *error = "cannot read " + path + ": " + stbi_failure_reason();
        return false;
    }
    rgba.assign(data, data + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace platform
