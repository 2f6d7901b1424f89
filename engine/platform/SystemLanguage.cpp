/*
 * Derives a SystemLanguage from the process environment. GetSystemLanguage picks one locale name
 * out of the variables and passes it to SystemLanguageFromLocale, which splits it into a language
 * and a territory or script and looks the language up. Names that carry no language, and languages
 * not in the table, end as Unknown.
 */
#include "engine/platform/SystemLanguage.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because tolower is undefined for negative char values
    // other than EOF.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// An empty variable counts as unset, so the caller's chain moves on to the next one.
const char* Env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

// True for locales that name no language, "C.UTF-8" among them; rfind with position 0 is a prefix
// test.
bool IsPlain(std::string_view locale) {
    return locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0;
}

}  // namespace

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    if (IsPlain(locale)) return SystemLanguage::Unknown;
    // language[_territory|-script][.codeset][@modifier]
    const size_t end = locale.find_first_of("_-.@");
    // "pt-BR" gives "pt" here and "br" in rest. Without any separator end is npos and the whole
    // name is the language.
    const std::string lang = Lower(locale.substr(0, end));
    std::string rest;
    if (end != std::string_view::npos && (locale[end] == '_' || locale[end] == '-')) {
        const std::string_view tail = locale.substr(end + 1);
        // Cut at the codeset or modifier only, so a script followed by a territory stays in one
        // piece: "zh-Hant-TW" gives "hant-tw", which the prefix test below still matches.
        rest = Lower(tail.substr(0, tail.find_first_of(".@")));
    }
    struct Entry {
        const char* code;
        SystemLanguage language;
    };
    static const Entry table[] = {
        {"en", SystemLanguage::English},    {"ja", SystemLanguage::Japanese},
        {"fr", SystemLanguage::French},     {"it", SystemLanguage::Italian},
        {"de", SystemLanguage::German},     {"es", SystemLanguage::Spanish},
        {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},
        {"ko", SystemLanguage::Korean},     {"nl", SystemLanguage::Dutch},
        {"pl", SystemLanguage::Polish},     {"sv", SystemLanguage::Swedish},
        {"tr", SystemLanguage::Turkish},    {"ar", SystemLanguage::Arabic},
        {"th", SystemLanguage::Thai},       {"vi", SystemLanguage::Vietnamese},
        {"id", SystemLanguage::Indonesian},
    };
    // Chinese is handled apart from the table because the language code alone does not decide the
    // script. "zh_TW.UTF-8" is Traditional; "zh" and "zh_CN" are Simplified.
    if (lang == "zh") {
        // Traditional script in Taiwan, Hong Kong and Macau, or when the locale names it.
        if (rest == "tw" || rest == "hk" || rest == "mo" || rest.rfind("hant", 0) == 0)
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::ChineseSimplified;
    }
    for (const Entry& e : table)
        if (lang == e.code) return e.language;
    return SystemLanguage::Unknown;
}

SystemLanguage GetSystemLanguage() {
    // The first variable that is set decides, even when it is "C": LC_ALL=C with LANG=fr_FR gives
    // Unknown.
    const char* locale = Env("LC_ALL");
    if (!locale) locale = Env("LC_MESSAGES");
    if (!locale) locale = Env("LANG");
    // LANGUAGE is a preference list that only counts when a real locale is set.
    if (locale && !IsPlain(locale)) {
        if (const char* list = Env("LANGUAGE")) {
            const std::string_view all(list);
            // Only the first entry is used: "ja:en" gives Japanese. A list starting with a colon
            // has an empty first entry and falls back to the locale.
            const std::string_view first = all.substr(0, all.find(':'));
            if (!first.empty()) return SystemLanguageFromLocale(first);
        }
    }
    return locale ? SystemLanguageFromLocale(locale) : SystemLanguage::Unknown;
}

// Returns string literals, so the pointer stays valid and needs no freeing. There is no default
// case, which lets a compiler warn when an enumerator is added without a name here.
const char* SystemLanguageName(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::English:
            return "English";
        case SystemLanguage::Japanese:
            return "Japanese";
        case SystemLanguage::French:
            return "French";
        case SystemLanguage::Italian:
            return "Italian";
        case SystemLanguage::German:
            return "German";
        case SystemLanguage::Spanish:
            return "Spanish";
        case SystemLanguage::Portuguese:
            return "Portuguese";
        case SystemLanguage::Russian:
            return "Russian";
        case SystemLanguage::Korean:
            return "Korean";
        case SystemLanguage::ChineseSimplified:
            return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional:
            return "ChineseTraditional";
        case SystemLanguage::Dutch:
            return "Dutch";
        case SystemLanguage::Polish:
            return "Polish";
        case SystemLanguage::Swedish:
            return "Swedish";
        case SystemLanguage::Turkish:
            return "Turkish";
        case SystemLanguage::Arabic:
            return "Arabic";
        case SystemLanguage::Thai:
            return "Thai";
        case SystemLanguage::Vietnamese:
            return "Vietnamese";
        case SystemLanguage::Indonesian:
            return "Indonesian";
        case SystemLanguage::Unknown:
            break;
    }
    return "Unknown";
}

}  // namespace engine
