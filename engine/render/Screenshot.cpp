/*
 * Validates a CPU picture, then has stb encode it, returning any failure as text.
 */
#include "engine/render/Screenshot.h"

#include <stb_image_write.h>

#include <fmt/format.h>

namespace ho {

std::string Screenshot::WritePng(const Texture2D& image, const std::string& path) {
    // stb gets a bare pointer and would read past a short buffer; 2 x 2 pixels need exactly 16
    // bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4)
        return fmt::format("no picture to write to {} ({} x {}, {} bytes)", path, image.width, image.height,
                           image.pixels.size());
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4))
        return fmt::format("cannot write {}", path);
    return {};
}

}  // namespace ho
