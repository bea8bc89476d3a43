#pragma once
// The quest help window's pictures, drawn in code: two per quest help index (a quest's
// helpImageId), the first showing what the quest is about or where to look, the second
// what to do there, often the HUD button to press, drawn as the HUD draws it.
//
// A player sees a few of them in a session, and all of them together took several times
// the start-up painting of the menu's pictures: so each pair is painted the first time it
// is shown (Paint), into sprites that exist from the start and stay empty until then.
#include <functional>
#include <vector>

#include "engine/ui/Sprite.h"
#include "engine/ui/VectorPainter.h"

namespace ho {

class QuestHelpPictures {
public:
    static constexpr int COUNT = 23;  // help indices 0..22
    static constexpr int SIZE = 256;  // pixels square

    QuestHelpPictures();

    std::vector<Sprite> first;   // by help index; empty (0 x 0) until painted
    std::vector<Sprite> second;  // by help index
    Sprite arrow;                // from the first picture to the second; painted at once

    // Paints the pair of help index `index` unless it is painted already, on two worker
    // threads, and returns once both are done. An index outside 0..COUNT-1 paints nothing.
    void Paint(int index);
    bool IsPainted(int index) const;

    // Made on first use; the main thread only.
    static QuestHelpPictures& Shared();

private:
    using Painter = std::function<void(VectorPainter&)>;
    std::vector<Painter> firstPainters_, secondPainters_;
    std::vector<bool> painted_;
};

}  // namespace ho
