#include "engine/render/Screenshot.h"

#include <stb_image_write.h>

#include <fmt/format.h>

#include <cstdint>
#include <vector>

#include "engine/serial/AtomicFile.h"

namespace ho {

std::string Screenshot::WritePng(const Texture2D& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4)
        return fmt::format("no picture to write to {} ({} x {}, {} bytes)", path, image.width, image.height,
                           image.pixels.size());
    // Encoded in memory and written as any other file, so a screenshot never replaces a
    // device or a FIFO at its path and a crash never leaves half a picture.
    std::vector<uint8_t> png;
    const auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<const uint8_t*>(data);
        static_cast<std::vector<uint8_t>*>(context)->insert(
            static_cast<std::vector<uint8_t>*>(context)->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.pixels.data(),
                                image.width * 4))
        return fmt::format("cannot encode the picture for {}", path);
    if (Result<void> written = WriteFileAtomic(path, png); !written)
        return written.Failure().message;
    return {};
}

}  // namespace ho
