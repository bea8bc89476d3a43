/*
 * Keeps typed preferences in memory and moves them to and from one JSON file. Open replaces the
 * whole in-memory state and remembers the path that Save writes to, so it comes before the first
 * Save. Getters and setters touch only the map; changes reach the disk when Save runs. The dirty
 * flag links the two halves: changes raise it, and Open or a successful Save lowers it.
 */
#include "engine/platform/PlayerPrefs.h"

#include <nlohmann/json.hpp>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/serial/AtomicFile.h"

namespace ho {

std::map<std::string, PlayerPrefs::Value> PlayerPrefs::values_;
std::string PlayerPrefs::filePath_;
bool PlayerPrefs::dirty_ = false;

// On disk each value records its type, so an int stays an int after a float was read:
//   {"curAdvice": {"int": 3}, "volume": {"float": 0.5}, "name": {"string": "x"}}
void PlayerPrefs::Open(const std::string& filePath) {
    values_.clear();
    dirty_ = false;
    filePath_ = filePath;
    auto bytes = ReadFileBytes(filePath, 1u << 20);
    if (!bytes) {
        // A missing file is normal on a first run, so it passes without a warning.
        if (bytes.Failure().kind != ErrorKind::NOT_FOUND)
            Log::Warn("Preferences '{}' could not be read ({}); starting with defaults", filePath,
                      bytes.Failure().message);
        return;
    }
    const auto& data = bytes.Value();
    // The final false turns off exceptions: malformed text gives a discarded value, which is not
    // an object and so counts as damaged below.
    nlohmann::json doc = nlohmann::json::parse(data.begin(), data.end(), nullptr, false);
    bool valid = doc.is_object();
    if (valid) {
        for (auto it = doc.begin(); it != doc.end() && valid; ++it) {
            const auto& v = it.value();
            // Exactly one type tag per entry. {"int": 3.0} is refused because 3.0 is not an
            // integer in JSON, while {"float": 1} is accepted.
            if (v.is_object() && v.size() == 1 && v.contains("int") && v["int"].is_number_integer())
                values_[it.key()] = v["int"].get<int>();
            else if (v.is_object() && v.size() == 1 && v.contains("float") && v["float"].is_number())
                values_[it.key()] = v["float"].get<float>();
            else if (v.is_object() && v.size() == 1 && v.contains("string") && v["string"].is_string())
                values_[it.key()] = v["string"].get<std::string>();
            else
                valid = false;
        }
    }
    if (!valid) {
        // One bad entry condemns the whole file, so entries read before it are dropped too.
        values_.clear();
        // Each damaged file keeps a name of its own: a second one never replaces the first.
        Result<std::filesystem::path> kept = MoveAside(filePath);
        if (kept)
            Log::Warn("Preferences '{}' are damaged; kept as '{}', starting with defaults", filePath,
                      kept.Value().string());
        else
            Log::Warn("Preferences '{}' are damaged and could not be kept aside ({}); starting with defaults",
                      filePath, kept.Failure().message);
    }
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    auto it = values_.find(key);
    // get_if gives null for another type and nothing is converted: after SetInt("volume", 1),
    // GetFloat("volume", 0.5f) returns 0.5.
    const int* v = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    auto it = values_.find(key);
    const float* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    auto it = values_.find(key);
    const std::string* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    // Replaces the old value along with its type, and marks the store changed even if the value is
    // the same.
    values_[key] = value;
    dirty_ = true;
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    values_[key] = value;
    dirty_ = true;
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    dirty_ = true;
}
bool PlayerPrefs::HasKey(const std::string& key) { return values_.contains(key); }
// Deleting an absent key leaves the flag alone, so it causes no write.
void PlayerPrefs::DeleteKey(const std::string& key) { dirty_ |= values_.erase(key) > 0; }
void PlayerPrefs::DeleteAll() {
    dirty_ |= !values_.empty();
    values_.clear();
}

bool PlayerPrefs::Save() {
    if (!dirty_) return true;
    if (filePath_.empty()) {
        Log::Warn("Preferences were changed but no preference file is open; nothing saved");
        return false;
    }
    // Starts as an object so that an empty store is written as {}; a default json value would be
    // written as null, which Open treats as damaged.
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (auto* i = std::get_if<int>(&value)) doc[key] = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&value)) doc[key] = {{"float", *f}};
        else doc[key] = {{"string", std::get<std::string>(value)}};
    }
    std::string text = doc.dump(2) + "\n";
    auto written = WriteFileAtomic(filePath_, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    if (!written) {
        Log::Error("Preferences could not be saved to '{}': {}", filePath_, written.Failure().message);
        return false;
    }
    // Cleared only after a successful write, so a failed Save is tried again by the next call.
    dirty_ = false;
    return true;
}

}  // namespace ho
