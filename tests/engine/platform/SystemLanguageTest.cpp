/*
 * Checks how a locale string becomes a language and which environment variable supplies that
 * string. The first test feeds a table of names straight to the mapping. The second sets the four
 * locale variables, asks for the system language after each change and puts the old values back at
 * the end. Those variables belong to the whole process, so other code reading them at the same
 * time would see the test's values.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/SystemLanguage.h"

using engine::SystemLanguage;

TEST(SystemLanguage, LocaleNamesMapToLanguages) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // Letter case, encoding suffix, modifier and separator make no difference to the result.
    // Chinese is split by region or script: CN, SG and a bare zh give Simplified, while TW, HK and
    // Hant give Traditional.
    const Case cases[] = {
        {"en_US.UTF-8", SystemLanguage::English},
        {"ja_JP.UTF-8", SystemLanguage::Japanese},
        {"fr_CA", SystemLanguage::French},
        {"de", SystemLanguage::German},
        {"pt-BR", SystemLanguage::Portuguese},
        {"ES_es.utf8", SystemLanguage::Spanish},
        {"ko_KR.eucKR", SystemLanguage::Korean},
        {"ru_RU@euro", SystemLanguage::Russian},
        {"it_IT", SystemLanguage::Italian},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::ChineseSimplified},
        {"zh_TW.Big5", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant-TW", SystemLanguage::ChineseTraditional},
        {"C", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::SystemLanguageFromLocale(c.locale), c.language) << c.locale;
}

TEST(SystemLanguage, EnvironmentIsReadInGettextOrder) {
    const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    // The values are copied because a later setenv may invalidate what getenv returned. The had
    // flags tell an unset variable from one set to empty text.
    std::string saved[4];
    bool had[4];
    for (int i = 0; i < 4; ++i) {
        const char* v = std::getenv(names[i]);
        had[i] = v != nullptr;
        if (v) saved[i] = v;
    }
    // Writes all four variables on every call, so nothing is left over from the step before. Null
    // removes a variable.
    auto set = [&](const char* language, const char* all, const char* messages, const char* lang) {
        const char* values[] = {language, all, messages, lang};
        for (int i = 0; i < 4; ++i) {
            if (values[i])
                setenv(names[i], values[i], 1);
            else
                unsetenv(names[i]);
        }
    };
    set(nullptr, nullptr, nullptr, "fr_FR.UTF-8");
    EXPECT_EQ(engine::GetSystemLanguage(), SystemLanguage::French);
    set(nullptr, nullptr, "ja_JP", "fr_FR");
    EXPECT_EQ(engine::GetSystemLanguage(), SystemLanguage::Japanese);
    set(nullptr, "de_DE", "ja_JP", "fr_FR");
    EXPECT_EQ(engine::GetSystemLanguage(), SystemLanguage::German);
    set("ko:en", "de_DE", nullptr, nullptr);
    // LANGUAGE is a priority list: the first entry of ko:en wins, even over the German in LC_ALL.
    EXPECT_EQ(engine::GetSystemLanguage(), SystemLanguage::Korean);
    set("ko:en", "C", nullptr, nullptr);  // LANGUAGE does not count under the C locale
    EXPECT_EQ(engine::GetSystemLanguage(), SystemLanguage::Unknown);
    set(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(engine::GetSystemLanguage(), SystemLanguage::Unknown);
    for (int i = 0; i < 4; ++i) {
        if (had[i])
            setenv(names[i], saved[i].c_str(), 1);
        else
            unsetenv(names[i]);
    }
}
