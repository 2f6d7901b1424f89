#pragma once
#include "foundation/IUnique.h"

namespace Tamsel {

class Unique {
public:
    Unique() = delete;
    // Gives a component without identifier (zero) a fresh one that no other IUnique component
    // of its scene holds, inactive ones included. A non-zero identifier is left alone, even
    // when another component holds it too.
    static void Ensure(IUnique* unique);
};

}  // namespace Tamsel
