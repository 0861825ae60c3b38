#pragma once
// How a JSON value is named in the game's file errors ("expected a number, found a
// string"). Header-only, for the .cpp files that read JSON (scene files, input axes).

#include <nlohmann/json.hpp>

namespace engine {

inline const char* jsonTypeName(const nlohmann::json& j) {
    using T = nlohmann::json::value_t;
    switch (j.type()) {
        case T::null:
            return "null";
        case T::boolean:
            return "true/false";
        case T::number_integer:
        case T::number_unsigned:
        case T::number_float:
            return "a number";
        case T::string:
            return "a string";
        case T::array:
            return "a list";
        case T::object:
            return "an object";
        default:
            return "something else";
    }
}

}  // namespace engine
