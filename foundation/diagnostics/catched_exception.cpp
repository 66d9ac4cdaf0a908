/*
 * Wraps a caught exception in one that is ready for the log, with a message built from prefix,
 * type and text. The pointer constructor unwraps its argument through WithCaught and then builds
 * through the reference constructor, so both produce the same format.
 */
#include "foundation/diagnostics/catched_exception.h"

#include "platform/log.h"
#include "platform/type_name.h"

namespace Kedo {

namespace {
constexpr std::string_view kEmptyFrame = " (at <00000000000000000000000000000000>:0)";

std::string MessageOf(std::string_view prefix, const std::exception& e) {
  // Applied to a reference, typeid names the thrown type, not std::exception.
  return std::string(prefix) + " " + engine::TypeNameOf(typeid(e)) + " - " + e.what();
}

// The caught exception's trace without the empty frame markers, closed by "^^^".
std::string TraceOf(const std::exception& e) {
  // Only an engine::Exception carries a trace; for other types the result is just the closing
  // line.
  const auto* own = dynamic_cast<const engine::Exception*>(&e);
  std::string trace = own ? own->stackTrace() : std::string();
  for (size_t at = trace.find(kEmptyFrame); at != std::string::npos;
       at = trace.find(kEmptyFrame, at)) {
    // The following text moves up to this position, so the next search starts here again.
    trace.erase(at, kEmptyFrame.size());
  }
  return trace + "\n^^^";
}

// Unwraps an exception pointer into (message, trace) through a handler.
template <class Fn>
auto WithCaught(std::exception_ptr e, Fn&& fn) {
  // An exception pointer can't be read directly, so it is rethrown and caught. Null becomes "no
  // exception", and a thrown value not derived from std::exception becomes "unknown exception".
  try {
    if (e) std::rethrow_exception(e);
    return fn(std::runtime_error("no exception"));
  } catch (const std::exception& caught) {
    return fn(caught);
  } catch (...) {
    return fn(std::runtime_error("unknown exception"));
  }
}
}  // namespace

// Outside a handler std::current_exception() is null, so construct this inside the catch block if
// e() is to return the original.
CatchedException::CatchedException(std::string_view prefix, const std::exception& e)
    : engine::Exception(MessageOf(prefix, e), TraceOf(e)), e_(std::current_exception()) {}

CatchedException::CatchedException(std::string_view prefix, std::exception_ptr e)
    : CatchedException(WithCaught(
          e, [&](const std::exception& caught) { return CatchedException(prefix, caught); })) {
  // Keeps the caller's pointer even where the text came from a substitute runtime_error; for null
  // input e() is null too.
  e_ = e;
}

void CatchedException::Log(std::string_view prefix, const std::exception& e) {
  engine::Debug::LogException(CatchedException(prefix, e));
}

void CatchedException::Log(std::string_view prefix, std::exception_ptr e) {
  engine::Debug::LogException(CatchedException(prefix, std::move(e)));
}

}  // namespace Kedo
