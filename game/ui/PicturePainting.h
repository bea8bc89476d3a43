#pragma once
// Paints the game's pictures on worker threads, each into its own texture: one after
// another they took longer than everything else the game does before its menu.
//
//   PicturePainting painting;
//   Sprite sun = painting.Draw("sun", 128, 128, [](VectorPainter& p) { ... });
//   painting.Finish();  // the sprites' pixels are ready from here on
#include <functional>
#include <future>
#include <memory>
#include <vector>

#include "engine/ui/Sprite.h"
#include "engine/ui/VectorPainter.h"

namespace ho {

class PicturePainting {
public:
    using Paint = std::function<void(VectorPainter&)>;

    Sprite Draw(const char* name, int width, int height, Paint paint) {
        auto painter = std::make_shared<VectorPainter>(width, height, name);
        Sprite sprite;
        sprite.texture = painter->texture();
        jobs_.push_back(
            std::async(std::launch::async, [painter, paint = std::move(paint)] { paint(*painter); }));
        return sprite;
    }
    // Until this returns, the sprites' pixels are still being painted.
    void Finish() {
        for (auto& job : jobs_)
            job.get();
        jobs_.clear();
    }

private:
    std::vector<std::future<void>> jobs_;
};

}  // namespace ho
