#pragma once

#include <vector>

#include "engine/assets/Data.h"

namespace engine {

struct Data::Node {
    Kind kind = Kind::Null;
    int64_t integer = 0;
    double real = 0;
    std::string text;
    std::vector<Data> items;
    std::vector<Member> members;

    std::shared_ptr<const std::string> source;
    std::string path;

    std::string PathOf(std::string_view key) const { return path + (path.empty() ? "" : ".") + std::string(key); }
};

}  // namespace engine
