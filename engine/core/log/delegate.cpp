#include "platform/delegate.h"

#include "platform/exceptions.h"

namespace engine::detail {

// Out of line so that delegate.h need not pull in the exceptions and their stack traces.
void ThrowNullDelegateCall() { throw NullReferenceException(); }

void ThrowNullBinding(const char* paramName) { throw ArgumentNullException(paramName); }

}  // namespace engine::detail
