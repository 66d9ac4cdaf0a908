/*
 * Formats a Rect as labelled text with two decimals per value, such as "(x:1.00, y:2.00,
 * width:3.00, height:4.50)", and streams that same text.
 */
#include "platform/math/rect.h"

#include <ostream>

#include "engine/core/math/float_format.h"

namespace engine {

std::string Rect::ToString() const {
  std::string out = "(x:";
  detail::AppendFixed(out, x, 2);
  out += ", y:";
  detail::AppendFixed(out, y, 2);
  out += ", width:";
  detail::AppendFixed(out, width, 2);
  out += ", height:";
  detail::AppendFixed(out, height, 2);
  out += ")";
  return out;
}

std::ostream& operator<<(std::ostream& out, const Rect& r) { return out << r.ToString(); }

}  // namespace engine
