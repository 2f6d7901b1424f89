#pragma once
// How a game value type that content can hold describes itself to the registry. Next to the
// type's declaration:
//   template <>
//   struct ValueTraits<IntHash> {
//       static constexpr bool custom = true;
//       static void Describe(ValueType& t);  // sets name, fromJson, toJson (kind stays Custom)
//   };
// and Describe in the type's .cpp (with engine/reflect/JsonConvert.h).

namespace engine {

struct ValueType;

template <class T>
struct ValueTraits {
    static constexpr bool custom = false;
};

}  // namespace engine
