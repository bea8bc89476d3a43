#pragma once
// The games service the game talks to, installed by the program at start-up (tests
// install their own). With none installed, nothing can sign in.
#include <memory>

#include "game/services/IGamesService.h"

namespace ho {

class GamesService {
public:
    GamesService() = delete;

    static void Install(std::shared_ptr<IGamesService> service);
    static void Uninstall() { Install(nullptr); }
    // The installed service, or null.
    static IGamesService* Current();

private:
    static std::shared_ptr<IGamesService> current_;
};

}  // namespace ho
