#pragma once
// The engine's small family of errors; what() is the message.

#include <stdexcept>
#include <string>

namespace engine {

class NotSupportedException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IndexOutOfRangeException : public std::out_of_range {
public:
    explicit IndexOutOfRangeException(
        const std::string& message = "Index was outside the bounds of the array.")
        : std::out_of_range(message) {}
};

class InvalidDataException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class InvalidOperationException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Something needed is missing (the design's null-reference errors that carry a message).
class NullReferenceException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ArgumentException : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace engine
