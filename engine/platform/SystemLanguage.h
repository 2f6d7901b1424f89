#pragma once
// The language the user set for the system, from the locale environment (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG, in the order gettext reads them).

#include <string_view>

namespace engine {

enum class SystemLanguage {
    Unknown,
    English,
    Japanese,
    French,
    Italian,
    German,
    Spanish,
    Portuguese,
    Russian,
    Korean,
    ChineseSimplified,
    ChineseTraditional,
    Dutch,
    Polish,
    Swedish,
    Turkish,
    Arabic,
    Thai,
    Vietnamese,
    Indonesian,
};

SystemLanguage GetSystemLanguage();
// A locale name such as "ja_JP.UTF-8", "zh_TW", "pt-BR" or "sr@latin"; "C" and "POSIX" are Unknown.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);
const char* SystemLanguageName(SystemLanguage language);

}  // namespace engine
