#pragma once
// Base of content loaded by path: data assets, templates, textures, sounds, fonts.

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Asset : public Object {
public:
    // Path under the assets folder it was loaded from; empty for assets made at run time.
    const std::string& assetPath() const { return assetPath_; }
    void SetAssetPath(std::string p) { assetPath_ = std::move(p); }
    // Called after a data asset's fields are read; return false (and log) to reject it.
    virtual bool OnAfterLoad() { return true; }

    // The references of this data asset's file that could not be loaded, as (field path,
    // asset path), for OnAfterLoad to name what it leaves out.
    struct MissingReference {
        std::string field;
        std::string path;
    };
    const std::vector<MissingReference>& missingReferences() const { return missing_; }
    void SetMissingReferences(std::vector<MissingReference> missing) { missing_ = std::move(missing); }
    // The asset path a field's reference (or its list's first) named; empty when it loaded.
    std::string MissingReferenceAt(const std::string& field) const {
        for (const MissingReference& m : missing_)
            if (m.field == field || m.field.starts_with(field + "[")) return m.path;
        return {};
    }

private:
    std::string assetPath_;
    std::vector<MissingReference> missing_;
};

}  // namespace engine
