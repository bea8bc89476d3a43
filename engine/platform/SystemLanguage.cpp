/*
 * Derives a lowercase language code from the locale environment variables unless an override is
 * set, with "en" as the fallback.
 */
#include "engine/platform/SystemLanguage.h"

#include <cctype>
#include <cstdlib>

namespace ho {

std::string SystemLanguage::FromLocale(const std::string& locale) {
    size_t end = 0;
    while (end < locale.size() && std::isalpha(static_cast<unsigned char>(locale[end]))) ++end;
    std::string code = locale.substr(0, end);
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // "de_DE.UTF-8" has been cut to "de" by now; "C", "POSIX" and an empty locale end up as "en".
    if (code.size() < 2 || code.size() > 3 || code == "c" || code == "posix") return "en";
    return code;
}

std::string SystemLanguage::Get() {
    if (override_) return *override_;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first non-empty variable decides alone: LC_ALL=C gives "en" even if LANG names
        // German.
        if (value && *value) return FromLocale(value);
    }
    return "en";
}

}  // namespace ho
