#pragma once
// The text table: one row per key, one column per language. Rows are kept sorted by key
// (as signed integers) so a lookup is a binary search; the loader sorts them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/reflect/ValueTraits.h"
#include "foundation/LocalizationKey.h"

namespace Tamsel {

// One translated text. Empty stands for no translation.
class Translation {
public:
    std::string text;

    Translation() = default;
    explicit Translation(std::string t) : text(std::move(t)) {}

    static bool IsNullOrEmpty(const Translation* t) { return !t || t->text.empty(); }
    static bool IsNullOrEmpty(const Translation& t) { return t.text.empty(); }
    explicit operator bool() const { return !text.empty(); }
};

struct LocalizationDictionaryRow {
    LocalizationKey key = LocalizationKey::None;
    // One per language index; may be shorter than languageCount.
    std::vector<Translation> translations;
};

class LocalizationDictionary : public engine::Asset {
public:
    using Row = LocalizationDictionaryRow;

    int languageCount = 0;
    std::vector<Row> rows;

    // The row of a key, or null. Needs sorted rows.
    const Row* TryGetValue(LocalizationKey key) const;

    // Sorts the rows by key; a key found twice is logged naming both rows, and only the
    // first of them is kept. Returns false when duplicates were dropped.
    bool SortRows();
    bool sorted() const;

    bool OnAfterLoad() override;
};

}  // namespace Tamsel

namespace engine {
// Content writes a translation as its text (null for none).
template <>
struct ValueTraits<Tamsel::Translation> {
    static constexpr bool custom = true;
    static void Describe(ValueType& t);
};
}  // namespace engine
