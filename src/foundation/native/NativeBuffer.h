#pragma once
// A typed view of a list the library owns: element i lives at ptr + i * stride. The indexer does
// not test the index, as the record's own size may not be trusted for every list.

#include <cstddef>

#include "native_impl.h"

namespace TamselNative {

template <class T>
class NativeBuffer {
public:
    NativeBuffer() = default;
    explicit NativeBuffer(const ::NativeBuffer* buffer) : buffer_(buffer) {}

    int size() const { return buffer_ ? buffer_->size : 0; }
    int capacity() const { return buffer_ ? buffer_->capacity : 0; }
    int stride() const { return buffer_ ? buffer_->stride : 0; }

    const T& operator[](int i) const {
        return *reinterpret_cast<const T*>(static_cast<const char*>(buffer_->ptr) +
                                           static_cast<ptrdiff_t>(i) * buffer_->stride);
    }

    explicit operator bool() const { return buffer_ != nullptr && buffer_->ptr != nullptr; }

private:
    const ::NativeBuffer* buffer_ = nullptr;
};

}  // namespace TamselNative
