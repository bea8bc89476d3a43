#include "game/save/RecordJson.h"

#include <bit>
#include <cmath>
#include <cstdlib>

namespace ho {

OrderedJson RecordFloatToJson(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // The shortest text that reads back as this float, as a double: 0.8f prints as 0.8, not as
    // the double 0.800000011920929.
    return std::strtod(fmt::format("{}", value).c_str(), nullptr);
}

bool RecordFloatFromJson(const OrderedJson& json, float& value) {
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        if (text == "NaN") {
            value = std::bit_cast<float>(0xFFC00000u);
        } else if (text == "Infinity") {
            value = INFINITY;
        } else if (text == "-Infinity") {
            value = -INFINITY;
        } else {
            return false;
        }
        return true;
    }
    if (!json.is_number()) {
        return false;
    }
    // Anything below the largest float plus half a step still rounds to it rather than to
    // infinity (the shortest text of the largest float, 3.4028235e+38, is above it as a double).
    constexpr double TOO_LARGE = static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;
    const double number = json.get<double>();
    if (std::abs(number) >= TOO_LARGE) {
        return false;
    }
    value = static_cast<float>(number);
    return true;
}

}  // namespace ho
