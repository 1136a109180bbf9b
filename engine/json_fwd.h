#pragma once
// The declarations of the record serialisers of engine/json.h, without Boost.JSON's definitions:
// enough for a header to declare their explicit instantiations (`extern template`) for its
// records, so that a source using them links to one compiled copy instead of instantiating
// the whole nested record tree itself (docs/records.md, "Explicit instantiations").
#include <boost/json/fwd.hpp>

namespace engine::json {

template <class T>
boost::json::value ToValue(const T& v);

namespace detail {
struct JsonPath;
template <class T>
void Read(const boost::json::value& j, T& out, const JsonPath& path);
}  // namespace detail

}  // namespace engine::json
