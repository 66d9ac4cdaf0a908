/*
 * Builds the engine's exceptions: each constructor settles the message and hands it down to
 * Exception, which pairs it with a stack trace. That trace is captured on the spot unless the
 * caller supplies one. The trace and the argument details sit behind shared pointers to const
 * data, so copies of an exception can share them.
 */
#include "platform/exceptions.h"

#include <utility>

#include "platform/log.h"

namespace engine {
namespace {

// "Bad value." with "count" gives "Bad value. (Parameter 'count')"; an empty name leaves the
// message as it is.
std::string WithParameter(const std::string& message, const std::string& paramName) {
  if (paramName.empty()) return message;
  return message + " (Parameter '" + paramName + "')";
}

constexpr const char* kNullMessage = "Value cannot be null.";
constexpr const char* kOutOfRangeMessage =
    "Specified argument was out of the range of valid values.";

}  // namespace

// Kept out of line: StackTrace::Current recognises this frame and drops it together with the
// constructors that called it, so the trace starts where the exception was made.
[[gnu::noinline]] Exception::Exception(const std::string& message)
    : std::runtime_error(message),
      stackTrace_(std::make_shared<const std::string>(StackTrace::Current())) {}

// Stores the given trace as it is and captures none here.
Exception::Exception(const std::string& message, std::string stackTrace)
    : std::runtime_error(message),
      stackTrace_(std::make_shared<const std::string>(std::move(stackTrace))) {}

// what() carries the combined text, while details_ keeps the two parts separately.
ArgumentException::ArgumentException(const std::string& message, const std::string& paramName)
    : Exception(WithParameter(message, paramName)),
      details_(std::make_shared<const Details>(Details{message, paramName})) {}

ArgumentNullException::ArgumentNullException(const std::string& paramName)
    : ArgumentException(kNullMessage, paramName) {}

// The name comes first here and the message second, the reverse of ArgumentException. Both are
// strings, so the compiler does not catch a swap.
ArgumentNullException::ArgumentNullException(const std::string& paramName,
                                             const std::string& message)
    : ArgumentException(message, paramName) {}

ArgumentOutOfRangeException::ArgumentOutOfRangeException(const std::string& paramName)
    : ArgumentException(kOutOfRangeMessage, paramName) {}

ArgumentOutOfRangeException::ArgumentOutOfRangeException(const std::string& paramName,
                                                         const std::string& message)
    : ArgumentException(message, paramName) {}

InvalidOperationException::InvalidOperationException(const std::string& message)
    : Exception(message) {}

NotSupportedException::NotSupportedException(const std::string& message) : Exception(message) {}

NullReferenceException::NullReferenceException(const std::string& message) : Exception(message) {}

}  // namespace engine
