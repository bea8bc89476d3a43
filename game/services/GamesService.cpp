/*
 * Holds the one installed games service by shared ownership and hands out a plain pointer.
 */
#include "game/services/GamesService.h"

namespace ho {

std::shared_ptr<IGamesService> GamesService::current_;

void GamesService::Install(std::shared_ptr<IGamesService> service) {
    current_ = std::move(service);
}

IGamesService* GamesService::Current() {
    return current_.get();
}

}  // namespace ho
