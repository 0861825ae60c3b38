/*
 * Keeps the JSON pointer of the value being read and the first error met there. Segments are
 * escaped as they are pushed, so path() can simply join them behind basePath_.
 */
#include "engine/io/FieldDecoder.h"

namespace engine {

std::string jsonPointerEscape(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        // "a/b~c" becomes "a~1b~0c"; a single pass keeps the added "~" from being escaped again.
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

bool FieldDecoder::fail(std::string message) {
    if (!error_) error_ = DataError{fileLabel(), path(), std::move(message)};
    return false;
}

std::string FieldDecoder::path() const {
    std::string p = basePath_;
    for (const auto& part : parts_) p += "/" + part;
    return p;
}

void FieldDecoder::push(std::string_view key) { parts_.push_back(jsonPointerEscape(key)); }
void FieldDecoder::push(std::size_t index) { parts_.push_back(std::to_string(index)); }

}  // namespace engine
