// The wrapper every caught error is logged through: a prefix that says where it was caught,
// the caught exception's type and message, and the caught exception's own stack trace.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "platform/exceptions.h"

namespace Kedo {

class CatchedException : public engine::Exception {
 public:
  CatchedException(std::string_view prefix, const std::exception& e);
  CatchedException(std::string_view prefix, std::exception_ptr e);

  // The caught exception.
  const std::exception_ptr& e() const { return e_; }

  // Builds one and writes it to the log as an exception.
  static void Log(std::string_view prefix, const std::exception& e);
  static void Log(std::string_view prefix, std::exception_ptr e);

 private:
  std::exception_ptr e_;
};

}  // namespace Kedo
