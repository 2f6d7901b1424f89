#pragma once
// A plain-text file under the assets folder (".txt"), read whole as UTF-8.

#include <string>

#include "engine/core/Asset.h"

namespace engine {

class TextAsset : public Asset {
public:
    TextAsset() = default;
    explicit TextAsset(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace engine
