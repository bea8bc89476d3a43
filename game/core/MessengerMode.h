#pragma once
// What a broadcast does when nobody listens to its event name.
#include <cstdint>

namespace ho {

enum class MessengerMode : int32_t {
    DONT_REQUIRE_LISTENER = 0,  // nothing happens
    REQUIRE_LISTENER = 1,       // the broadcast fails with a BroadcastException
};

}  // namespace ho
