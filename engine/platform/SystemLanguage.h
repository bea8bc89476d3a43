#pragma once
// The user's language as a lowercase ISO 639-1 code ("en", "ru", "uk", ...), read from
// LC_ALL, LC_MESSAGES, then LANG (the first that is set and not empty, as POSIX orders
// them); "en" when none names a language. An override (--lang) wins.
#include <optional>
#include <string>

namespace ho {

class SystemLanguage {
public:
    static void SetOverride(std::optional<std::string> language) { override_ = std::move(language); }
    static std::string Get();
    // "ru_RU.UTF-8" -> "ru"; "C" and "POSIX" -> "en".
    static std::string FromLocale(const std::string& locale);

private:
    static inline std::optional<std::string> override_;
};

}  // namespace ho
