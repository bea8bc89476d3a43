#pragma once
// The one service of its kind the game talks to, installed by the program at start-up
// (tests install their own). With none installed the game goes without it: nobody signs
// in, no video is ever ready, no statistics are sent.
#include <memory>

namespace ho {

template <class Interface>
class InstalledService {
public:
    InstalledService() = delete;

    static void Install(std::shared_ptr<Interface> service) { current_ = std::move(service); }
    static void Uninstall() { Install(nullptr); }
    // The installed service, or null.
    static Interface* Current() { return current_.get(); }

private:
    static inline std::shared_ptr<Interface> current_;
};

}  // namespace ho
