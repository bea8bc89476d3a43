#pragma once
// The small key-value preference store: a JSON file in the data folder, read once and
// written whole (crash-safe) on Save. Keys are case-sensitive; a key holds one type, and
// a getter asked for another type returns its default.
#include <map>
#include <string>
#include <variant>

namespace ho {

class PlayerPrefs {
public:
    // Reads the store from `filePath` (a missing file is an empty store; a damaged one is
    // kept on disk under a time-stamped ".bad" name of its own, logged with that name, and an
    // empty store is used; anything but a regular file is neither read nor replaced).
    static void Open(const std::string& filePath);

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the store if it changed since the last save; false (logged) if that failed.
    static bool Save();

private:
    using Value = std::variant<int, float, std::string>;
    static std::map<std::string, Value> values_;
    static std::string filePath_;
    static bool dirty_;
};

}  // namespace ho
