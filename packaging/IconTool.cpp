// hollowoak-icon SIZE FILE.png: writes the desktop icon at SIZE pixels. Run by the build
// for each installed icon size.
#include <fmt/format.h>

#include <charconv>
#include <string>

#include "engine/render/Screenshot.h"
#include "packaging/AppIcon.h"

int main(int argc, char** argv) {
    int size = 0;
    std::string sizeText = argc == 3 ? argv[1] : "";
    auto [end, ec] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    if (argc != 3 || ec != std::errc() || end != sizeText.data() + sizeText.size() || size < 16 ||
        size > 1024) {
        fmt::print(stderr, "usage: hollowoak-icon SIZE FILE.png (SIZE in pixels, 16 to 1024)\n");
        return 2;
    }
    if (std::string error = ho::Screenshot::WritePng(*ho::AppIcon::Draw(size), argv[2]); !error.empty()) {
        fmt::print(stderr, "hollowoak-icon: {}\n", error);
        return 1;
    }
    return 0;
}
