#pragma once

#include <string>
#include <typeinfo>

namespace engine {

/// "fernwick::ExitSign".
const std::string& FullTypeName(const std::type_info& type);

/// "ExitSign".
const std::string& TypeName(const std::type_info& type);

}  // namespace engine
