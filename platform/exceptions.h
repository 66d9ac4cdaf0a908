// The engine's and framework's exceptions.
//
// Argument checks throw these; everything else logs (see platform/log.h). Each exception keeps
// the stack trace of the place that built it, so that a logged exception shows where it came
// from rather than where it was caught. Copies share their texts, so copying never throws.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message);

  // The full text, as what() has it.
  std::string message() const { return what(); }
  // The call stack at construction, one frame per line (the constructors' frames left out).
  const std::string& stackTrace() const noexcept { return *stackTrace_; }

 protected:
  // For wrappers that carry another exception's trace instead of their own.
  Exception(const std::string& message, std::string stackTrace);

 private:
  std::shared_ptr<const std::string> stackTrace_;
};

class ArgumentException : public Exception {
 public:
  // what() is `message (Parameter 'paramName')`, or just `message` without a parameter name.
  explicit ArgumentException(const std::string& message, const std::string& paramName = {});

  const std::string& paramName() const noexcept { return details_->paramName; }
  // The message without the parameter part.
  const std::string& rawMessage() const noexcept { return details_->message; }

 private:
  struct Details {
    std::string message;
    std::string paramName;
  };
  std::shared_ptr<const Details> details_;
};

class ArgumentNullException : public ArgumentException {
 public:
  explicit ArgumentNullException(const std::string& paramName);
  ArgumentNullException(const std::string& paramName, const std::string& message);
};

class ArgumentOutOfRangeException : public ArgumentException {
 public:
  explicit ArgumentOutOfRangeException(const std::string& paramName);
  ArgumentOutOfRangeException(const std::string& paramName, const std::string& message);
};

class InvalidOperationException : public Exception {
 public:
  explicit InvalidOperationException(
      const std::string& message =
          "Operation is not valid due to the current state of the object.");
};

class NotSupportedException : public Exception {
 public:
  explicit NotSupportedException(const std::string& message = "Specified method is not supported.");
};

class NullReferenceException : public Exception {
 public:
  explicit NullReferenceException(
      const std::string& message = "Object reference not set to an instance of an object.");
};

}  // namespace engine
