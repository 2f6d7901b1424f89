/*
 * Describes the JSON form of the three steppable types through one template, which leaves the two
 * ends to the converter of their own value type. Reading rebuilds the whole object from its ends,
 * and writing gives the ends without the difference.
 */
#include "foundation/SteppableFloat.h"

#include "engine/reflect/JsonConvert.h"
#include "engine/reflect/Registry.h"

namespace engine {

namespace {

template <class T>
void DescribeSteppable(ValueType& t, const char* name) {
    using S = Tamsel::Steppable<T>;
    t.name = name;
    t.fromJson = [](void* p, const nlohmann::json& j, LoadContext& ctx) {
        const ValueType* end = ValueTypeOf<T>();
        T lo{}, hi{};
        // The end converters report failure through ctx, so the count is compared afterwards to
        // tell whether either end was bad.
        const int before = ctx.errors;
        if (j.is_array() && j.size() == 2) {
            end->fromJson(&lo, j[0], ctx);
            end->fromJson(&hi, j[1], ctx);
        } else if (j.is_object() && j.contains("minValue") && j.contains("maxValue")) {
            end->fromJson(&lo, j["minValue"], ctx);
            end->fromJson(&hi, j["maxValue"], ctx);
        } else {
            ctx.Error("expected {\"minValue\": ..., \"maxValue\": ...} or [min, max], found " +
                      detail::JsonTypeName(j));
            return;
        }
        // Assigned only when both ends were read, so a failure leaves the old range whole. The
        // constructor derives dif: [2, 5] stores 3, and Step(0.5) gives 3.5.
        if (ctx.errors == before) *static_cast<S*>(p) = S(lo, hi);
    };
    t.toJson = [](const void* p, nlohmann::json& j, SaveContext& sc) {
        const S& s = *static_cast<const S*>(p);
        const ValueType* end = ValueTypeOf<T>();
        j = nlohmann::json::object();
        // Indexing with a new key creates the entry that the converter then fills.
        end->toJson(&s.minValue, j["minValue"], sc);
        end->toJson(&s.maxValue, j["maxValue"], sc);
    };
}

}  // namespace

void ValueTraits<Tamsel::SteppableFloat>::Describe(ValueType& t) {
    DescribeSteppable<float>(t, "SteppableFloat");
}
void ValueTraits<Tamsel::SteppableVector2>::Describe(ValueType& t) {
    DescribeSteppable<Vector2>(t, "SteppableVector2");
}
void ValueTraits<Tamsel::SteppableVector3>::Describe(ValueType& t) {
    DescribeSteppable<Vector3>(t, "SteppableVector3");
}

}  // namespace engine
