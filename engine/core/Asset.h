#pragma once
// Base of content loaded by path: data assets, templates, textures, sounds, fonts.

#include <string>

#include "engine/core/Object.h"

namespace engine {

class Asset : public Object {
public:
    // Path under the assets folder it was loaded from; empty for assets made at run time.
    const std::string& assetPath() const { return assetPath_; }
    void SetAssetPath(std::string p) { assetPath_ = std::move(p); }
    // Called after a data asset's fields are read; return false (and log) to reject it.
    virtual bool OnAfterLoad() { return true; }

private:
    std::string assetPath_;
};

}  // namespace engine
