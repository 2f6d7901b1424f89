#pragma once
// Authoring bounds of a number field; the game itself never clamps with it.

namespace Tamsel {

class ClampedAttribute {
public:
    enum class Type { Float = 0, Int = 1 };

    static constexpr int MaxInt = 10000000;
    static constexpr float MaxFloat = 10000000.0f;

    Type type = Type::Float;
    float minFloat = 0.0f;
    float maxFloat = 0.0f;
    int minInt = 0;
    int maxInt = 0;

    // Either order: the smaller bound becomes the minimum.
    ClampedAttribute(float min, float max);
    ClampedAttribute(int min, int max);

    // The other kind's bound converted: ints to float, floats truncated toward zero.
    float GetMinFloat() const;
    float GetMaxFloat() const;
    int GetMinInt() const;
    int GetMaxInt() const;
};

}  // namespace Tamsel
