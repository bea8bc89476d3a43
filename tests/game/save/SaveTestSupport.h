#pragma once
// Comparing record JSON with the values .NET read back, and running a check on each of the
// three records through one table.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "game/save/AnalyticsData.h"
#include "game/save/ManagersSaveData.h"
#include "game/save/PlayerSaveData.h"
#include "game/save/RecordJson.h"
#include "tests/engine/serial/NrbfBytes.h"

namespace ho::test {

// Equal values, members in the same order. Integers compare exactly; where either side is a
// decimal fraction the member is a 32-bit float, so both sides compare as floats and by sign:
// 1.401298e-45 and 1e-45 are the same float, -0.0 is not 0.0, 150 equals 150.0.
inline testing::AssertionResult SameJson(const OrderedJson& actual, const OrderedJson& expected,
                                         const std::string& path = "$") {
    if (actual.is_number() && expected.is_number()) {
        bool same = false;
        if (actual.is_number_float() || expected.is_number_float()) {
            const auto a = static_cast<float>(actual.get<double>());
            const auto e = static_cast<float>(expected.get<double>());
            same = a == e && std::signbit(a) == std::signbit(e);
        } else {
            same = actual == expected;
        }
        if (same) {
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure() << path << ": " << actual.dump() << " != " << expected.dump();
    }
    if (actual.type() != expected.type()) {
        return testing::AssertionFailure() << path << ": " << actual.dump() << " != " << expected.dump();
    }
    if (actual.is_object()) {
        auto a = actual.begin();
        auto e = expected.begin();
        for (; a != actual.end() && e != expected.end(); ++a, ++e) {
            if (a.key() != e.key()) {
                return testing::AssertionFailure()
                       << path << ": member " << a.key() << " where " << e.key() << " was expected";
            }
            if (auto same = SameJson(*a, *e, path + "." + a.key()); !same) {
                return same;
            }
        }
        if (a != actual.end() || e != expected.end()) {
            return testing::AssertionFailure() << path << ": different member counts";
        }
        return testing::AssertionSuccess();
    }
    if (actual.is_array()) {
        if (actual.size() != expected.size()) {
            return testing::AssertionFailure()
                   << path << ": " << actual.size() << " items, expected " << expected.size();
        }
        for (size_t i = 0; i < actual.size(); ++i) {
            if (auto same = SameJson(actual[i], expected[i], path + "[" + std::to_string(i) + "]"); !same) {
                return same;
            }
        }
        return testing::AssertionSuccess();
    }
    if (actual == expected) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << path << ": " << actual.dump() << " != " << expected.dump();
}

// One of the three records behind a uniform face: bytes to JSON and JSON to bytes.
struct RecordKind {
    const char* fileName;
    std::function<Result<OrderedJson>(std::span<const uint8_t>)> decode;
    std::function<Result<Bytes>(const OrderedJson&)> encode;
};

template <SaveRecord R>
RecordKind KindOf(const char* fileName) {
    return {fileName,
            [](std::span<const uint8_t> bytes) -> Result<OrderedJson> {
                Result<R> record = DecodeRecord<R>(bytes);
                if (!record) {
                    return record.Failure();
                }
                return RecordToJson(record.Value());
            },
            [](const OrderedJson& json) -> Result<Bytes> {
                Result<R> record = RecordFromJson<R>(json);
                if (!record) {
                    return record.Failure();
                }
                return EncodeRecord(record.Value());
            }};
}

inline const RecordKind RECORD_KINDS[] = {
    KindOf<PlayerSaveData>("data"),
    KindOf<ManagersSaveData>("ManagersData"),
    KindOf<AnalyticsData>("analyticsData"),
};

}  // namespace ho::test
