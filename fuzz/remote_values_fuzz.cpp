// Remote values from a server: any bytes give a set of values or a clear log line, and every
// value reads in each form without crashing (a wrong form is refused, never a crash).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/sdk/remote_config/remote_values.h"
#include "fuzz/record_fuzz_types.h"
#include "platform/remote_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::Quiet();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto values = engine::detail::ParseRemoteValues(text, error);
  if (!values) return 0;
  for (const auto& [key, valueText] : *values) {
    const engine::ConfigValue value(valueText, engine::ConfigValue::Source::Remote);
    // The throwing forms share the parse; a form that reads must not throw.
    if (value.TryBooleanValue() && value.TryBooleanValue() != value.BooleanValue())
      __builtin_trap();
    if (value.TryLongValue() && *value.TryLongValue() != value.LongValue()) __builtin_trap();
    if (value.TryDoubleValue()) (void)value.DoubleValue();
    (void)engine::Json::DeserializeObject(value.StringValue());
  }
  return 0;
}
