/*
 * Reads, writes and searches the text table. After a load, OnAfterLoad first brings languageCount
 * into range and then has SortRows put the rows in strictly rising key order, which the binary
 * search in TryGetValue relies on. Rows filled or changed in code need SortRows before the next
 * lookup.
 */
#include "foundation/LocalizationDictionary.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/reflect/JsonConvert.h"
#include "engine/reflect/Registry.h"

namespace engine {

void ValueTraits<Tamsel::Translation>::Describe(ValueType& t) {
    t.name = "Translation";
    // Also takes an object with a "text" string, a form that toJson does not write. Any other type
    // is reported to the context and leaves the text as it was.
    t.fromJson = [](void* p, const nlohmann::json& j, LoadContext& ctx) {
        auto& tr = *static_cast<Tamsel::Translation*>(p);
        if (j.is_null())
            tr.text.clear();
        else if (j.is_string())
            tr.text = j.get<std::string>();
        else if (j.is_object() && j.contains("text") && j["text"].is_string())
            tr.text = j["text"].get<std::string>();
        else
            ctx.Error("expected a text or null, found " + detail::JsonTypeName(j));
    };
    t.toJson = [](const void* p, nlohmann::json& j, SaveContext&) {
        const auto& tr = *static_cast<const Tamsel::Translation*>(p);
        // Empty text is written as null, and fromJson reads null back as empty, so a missing
        // translation survives saving and loading.
        if (tr.text.empty())
            j = nullptr;
        else
            j = tr.text;
    };
}

}  // namespace engine

namespace Tamsel {

ENGINE_REGISTER(LocalizationDictionaryRow, void) {
    type.Field("key", &LocalizationDictionaryRow::key);
    type.Field("translations", &LocalizationDictionaryRow::translations);
}

ENGINE_REGISTER(LocalizationDictionary, engine::Asset) {
    type.Field("languageCount", &LocalizationDictionary::languageCount);
    type.Field("rows", &LocalizationDictionary::rows);
}

const LocalizationDictionary::Row* LocalizationDictionary::TryGetValue(LocalizationKey key) const {
    if (rows.empty()) return nullptr;
    const int32_t k = static_cast<int32_t>(key);
    // The search range is low up to but not including high. With keys 2, 5, 9, 12 and a search for
    // 5, probe 2 finds 9 and sets high to 2, then probe 1 finds 5. The returned pointer is into
    // `rows` and ends with any change that moves them.
    size_t low = 0, high = rows.size();
    while (low < high) {
        const size_t probe = (low + high) / 2;
        const int32_t r = static_cast<int32_t>(rows[probe].key);
        if (r == k) return &rows[probe];
        if (r > k)
            high = probe;
        else
            low = probe + 1;
    }
    return nullptr;
}

bool LocalizationDictionary::sorted() const {
    // Equal neighbours count as unsorted, so a table with a duplicate key does not take the early
    // return in SortRows.
    for (size_t i = 1; i < rows.size(); ++i)
        if (static_cast<int32_t>(rows[i - 1].key) >= static_cast<int32_t>(rows[i].key)) return false;
    return true;
}

bool LocalizationDictionary::SortRows() {
    if (sorted()) return true;
    // Stable, so "the first row" of a duplicate pair is the first in the file.
    std::vector<size_t> order(rows.size());
    // Indexes are sorted instead of rows, so the original positions are still known for the error
    // message.
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
        return static_cast<int32_t>(rows[a].key) < static_cast<int32_t>(rows[b].key);
    });
    std::vector<Row> out;
    out.reserve(rows.size());
    bool clean = true;
    size_t keptIndex = 0;
    for (size_t i : order) {
        if (!out.empty() && out.back().key == rows[i].key) {
            auto name = LocalizationKeyToName(rows[i].key);
            engine::Log::Error("{}: rows {} and {} both hold the key {} ({}); the second is ignored",
                               assetPath().empty() ? "localization dictionary" : assetPath(), keptIndex, i,
                               name ? std::string(*name) : "?", static_cast<int32_t>(rows[i].key));
            clean = false;
            continue;
        }
        // Keys 7, 3, 7 give the order 1, 0, 2: row 2 is dropped and the message names rows 0 and
        // 2. The index moves only when a row is kept, so a third duplicate is reported against the
        // same kept row.
        keptIndex = i;
        out.push_back(std::move(rows[i]));
    }
    rows = std::move(out);
    return clean;
}

bool LocalizationDictionary::OnAfterLoad() {
    // Has to come before the cast to size_t below, where -1 would become a huge count.
    if (languageCount < 0) {
        engine::Log::Error("{}: languageCount {} is negative; read as 0", assetPath(), languageCount);
        languageCount = 0;
    }
    // A language no row has a column for has no text at all; a damaged count would size
    // every per-language table by it.
    size_t widest = 0;
    for (const Row& row : rows) widest = std::max(widest, row.translations.size());
    // A count of 11 with a widest row of 3 becomes 3. A count below the widest row is kept, and
    // the columns beyond it are then refused by Localization's language check.
    if (static_cast<size_t>(languageCount) > widest) {
        engine::Log::Error("{}: languageCount {} is more than the widest row ({} languages); read as {}",
                           assetPath(), languageCount, widest, widest);
        languageCount = static_cast<int>(widest);
    }
    SortRows();
    // Corrected counts and dropped duplicates are logged, but the result stays true.
    return true;
}

}  // namespace Tamsel
